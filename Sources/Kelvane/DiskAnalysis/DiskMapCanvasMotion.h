#pragma once

#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantAnimation>
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

/// The emphasis springs of the disk-map canvases: each drawn element keeps the look it moves
/// towards, and a change of one of its animated flags moves it there from what was drawn along
/// the disk-map spring; every other change shows at once.
namespace kelvane {

inline double mixed(double from, double to, double progress) {
    return from + (to - from) * progress;
}

/// The spring overshoots its target a little: each channel stays within 0…1, where QColor
/// rejects an alpha outside it (an invalid colour and a warning) and takes other values as
/// extended-range colours.
inline QColor mixed(const QColor& from, const QColor& to, double progress) {
    const auto channel = [progress](float first, float second) {
        return static_cast<float>(std::clamp(mixed(first, second, progress), 0.0, 1.0));
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

/// `Look` provides `static Look mixed(const Look& from, const Look& to, double progress)`;
/// `Flags` is the record of the flags whose changes animate.
template <typename Look, typename Flags>
class DiskMapLookTransitions {
public:
    /// Replaces the elements with `looks` as they stand `now` (seconds): an element whose flags
    /// differ from its previous ones moves from its drawn look when `animated`.
    template <typename Elements, typename KeyOf, typename LookOf, typename FlagsOf>
    void update(const Elements& elements, KeyOf keyOf, LookOf lookOf, FlagsOf flagsOf,
                bool animated, double now) {
        std::unordered_map<std::string, Entry> next;
        next.reserve(elements.size());
        for (const auto& element : elements) {
            const std::string& key = keyOf(element);
            Entry entry{lookOf(element), lookOf(element), flagsOf(element), now, false};
            if (const auto previous = entries_.find(key); previous != entries_.end()) {
                const Entry& old = previous->second;
                if (animated && !(old.flags == entry.flags)) {
                    entry.from = old.lookAt(now);
                    entry.moving = true;
                } else if (animated && old.movingAt(now)) {
                    entry.from = old.from;
                    entry.start = old.start;
                    entry.moving = true;
                }
            }
            next.insert_or_assign(key, std::move(entry));
        }
        entries_ = std::move(next);
    }

    /// The look to draw for `key`; `fallback` for an element not known.
    Look lookAt(const std::string& key, const Look& fallback, double now) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? fallback : found->second.lookAt(now);
    }

    bool isMoving(double now) const {
        for (const auto& [key, entry] : entries_)
            if (entry.movingAt(now))
                return true;
        return false;
    }

private:
    struct Entry {
        Look from;
        Look to;
        Flags flags;
        double start = 0;
        bool moving = false;

        bool movingAt(double now) const {
            return moving && now - start < diskMapSpringSettlingSeconds;
        }
        Look lookAt(double now) const {
            return movingAt(now) ? Look::mixed(from, to, diskMapSpringProgress(now - start)) : to;
        }
    };

    std::unordered_map<std::string, Entry> entries_;
};

/// Repaints a canvas every frame while its springs move: `start` after an update that began a
/// motion; it stops itself once `isMoving` turns false.
class DiskMapMotionDriver {
public:
    DiskMapMotionDriver(QObject* owner, std::function<void()> repaint,
                        std::function<bool(double)> isMoving)
        : isMoving_(std::move(isMoving)) {
        clock_.start();
        ticks_ = new QVariantAnimation(owner);
        ticks_->setStartValue(0.0);
        ticks_->setEndValue(1.0);
        ticks_->setDuration(1000);
        ticks_->setLoopCount(-1);
        QObject::connect(ticks_, &QVariantAnimation::valueChanged, owner,
                         [this, repaint = std::move(repaint)] {
                             repaint();
                             if (!isMoving_(now()))
                                 ticks_->stop();
                         });
    }

    // The ticks call back into this driver, so they must not outlive it.
    ~DiskMapMotionDriver() { delete ticks_; }
    DiskMapMotionDriver(const DiskMapMotionDriver&) = delete;
    DiskMapMotionDriver& operator=(const DiskMapMotionDriver&) = delete;

    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

    void start() {
        if (ticks_->state() != QAbstractAnimation::Running && isMoving_(now()))
            ticks_->start();
    }

private:
    QElapsedTimer clock_;
    QVariantAnimation* ticks_ = nullptr;
    std::function<bool(double)> isMoving_;
};

} // namespace kelvane
