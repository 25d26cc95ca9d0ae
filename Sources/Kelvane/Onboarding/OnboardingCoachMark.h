#pragma once

#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Support/RawEnum.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The name under which a screen marks the element a tip points at. Encoded as the bare string.
struct OnboardingCoachMarkAnchorID {
    std::string rawValue;

    OnboardingCoachMarkAnchorID() = default;
    OnboardingCoachMarkAnchorID(std::string raw) : rawValue(std::move(raw)) {}
    OnboardingCoachMarkAnchorID(const char* raw) : rawValue(raw) {}
    /// The anchor of a tip is named after the tip.
    explicit OnboardingCoachMarkAnchorID(GuidedOnboardingCoachMarkID coachMark)
        : rawValue(kelvane::rawValue(coachMark)) {}

    friend bool operator==(const OnboardingCoachMarkAnchorID&,
                           const OnboardingCoachMarkAnchorID&) = default;
};

template <>
struct JsonCoding<OnboardingCoachMarkAnchorID> {
    static void encode(JsonWriter& writer, const OnboardingCoachMarkAnchorID& id) {
        writer.value(id.rawValue);
    }
    static OnboardingCoachMarkAnchorID decode(const JsonValue& value) { return {value.string()}; }
};

enum class OnboardingCoachMarkActionRole { skip, next, done, close };

template <>
struct RawEnumTraits<OnboardingCoachMarkActionRole> {
    static constexpr std::array<std::pair<OnboardingCoachMarkActionRole, std::string_view>, 4>
        cases{{
            {OnboardingCoachMarkActionRole::skip, "skip"},
            {OnboardingCoachMarkActionRole::next, "next"},
            {OnboardingCoachMarkActionRole::done, "done"},
            {OnboardingCoachMarkActionRole::close, "close"},
        }};
};

/// What assistive technologies announce for a button of `role` that brings no hint of its own.
/// Fixed English: these are not looked up in any string table.
std::string_view defaultAccessibilityHint(OnboardingCoachMarkActionRole role);

struct OnboardingCoachMarkActionDescriptor {
    OnboardingCoachMarkActionRole role = OnboardingCoachMarkActionRole::close;
    std::string title;
    bool isEnabled = true;
    /// The tip's default button.
    bool isDefault = false;
    std::optional<std::string> accessibilityLabel;
    std::optional<std::string> accessibilityHint;

    friend bool operator==(const OnboardingCoachMarkActionDescriptor&,
                           const OnboardingCoachMarkActionDescriptor&) = default;

    std::string effectiveAccessibilityLabel() const { return accessibilityLabel.value_or(title); }
    std::string effectiveAccessibilityHint() const;
};

/// The buttons of one onboarding tip; `next` and `done` are never both present.
struct OnboardingCoachMarkActionSet {
    std::optional<OnboardingCoachMarkActionDescriptor> skip;
    std::optional<OnboardingCoachMarkActionDescriptor> next;
    std::optional<OnboardingCoachMarkActionDescriptor> done;
    OnboardingCoachMarkActionDescriptor close;
    /// What a screen reader calls the progress count beside the buttons.
    std::string progressAccessibilityLabel;

    friend bool operator==(const OnboardingCoachMarkActionSet&,
                           const OnboardingCoachMarkActionSet&) = default;
};

class LocalizationLookup;

/// Skip, then Next when another tip follows or Done for the last one, then Close.
OnboardingCoachMarkActionSet makeCoachMarkActionSet(bool anotherTipFollows,
                                                    LocalizationLookup& lookup);

/// The texts of one tip, already localised, and the element it points at.
struct OnboardingCoachMarkContent {
    std::optional<GuidedOnboardingCoachMarkID> id;
    /// None, or an anchor no element publishes: the card is centred.
    std::optional<OnboardingCoachMarkAnchorID> anchorID;
    std::string title;
    std::string body;
    /// An empty text counts as none.
    std::optional<std::string> progressText;
    std::optional<std::string> accessibilityLabel;
    std::optional<std::string> accessibilityHint;

    friend bool operator==(const OnboardingCoachMarkContent&,
                           const OnboardingCoachMarkContent&) = default;

    /// Tells one tip from the next, so a switch between tips can be animated.
    std::string animationKey() const;
    bool showsProgress() const { return progressText && !progressText->empty(); }

    std::string cardAccessibilityLabel() const { return accessibilityLabel.value_or(title); }
    /// The body, followed by one space and the progress text when there is one.
    std::string cardAccessibilityValue() const;
    std::string cardAccessibilityHint() const;
};

/// "2/3": the place of a tip in a tour of several. A tip that is a tour of its own shows no count.
std::optional<std::string> coachMarkProgressText(int step, int tipCount);

enum class OnboardingCoachMarkPlacement { automatic, top, bottom, leading, trailing, center };

struct OnboardingCoachMarkPresentation {
    OnboardingCoachMarkPlacement placement = OnboardingCoachMarkPlacement::automatic;
    double maxWidth = 340;
    double minWidth = 250;
    /// The margin kept between the card and the overlay's edges.
    double edgePadding = 18;
    double anchorGap = 12;
    /// How far the highlight reaches beyond the anchor on every side.
    double spotlightPadding = 7;
    bool isPresented = true;
    bool isSuppressed = false;
    double zIndex = 42;

    friend bool operator==(const OnboardingCoachMarkPresentation&,
                           const OnboardingCoachMarkPresentation&) = default;

    bool showsCoachMark(bool hasContent) const {
        return hasContent && isPresented && !isSuppressed;
    }
};

/// A measured card size counts only when both sides are finite and greater than 1 point.
bool isValidMeasuredSize(double width, double height);

} // namespace kelvane

template <>
struct std::hash<kelvane::OnboardingCoachMarkAnchorID> {
    std::size_t operator()(const kelvane::OnboardingCoachMarkAnchorID& id) const noexcept {
        return std::hash<std::string>{}(id.rawValue);
    }
};
