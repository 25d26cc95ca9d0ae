#pragma once

#include "Support/Hashing.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kelvane {

/// An optional value that its copies share: the size of a pointer in a record that is copied
/// many times and mostly holds none. Reads as std::optional does; assigning replaces the shared
/// value, never changes it under another copy.
template <typename T>
class SharedOptional {
public:
    SharedOptional() noexcept = default;
    SharedOptional(std::nullopt_t) noexcept {}
    SharedOptional(T value) : value_(std::make_shared<const T>(std::move(value))) {}
    SharedOptional(std::optional<T> value)
        : value_(value ? std::make_shared<const T>(std::move(*value)) : nullptr) {}

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const T& operator*() const noexcept { return *value_; }
    const T* operator->() const noexcept { return value_.get(); }
    const T& value() const {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    std::optional<T> optional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
    void reset() noexcept { value_.reset(); }

    friend bool operator==(const SharedOptional& lhs, const SharedOptional& rhs) {
        return lhs.value_ == rhs.value_ ||
               (lhs.value_ && rhs.value_ ? *lhs.value_ == *rhs.value_ : false);
    }
    friend bool operator==(const SharedOptional& lhs, std::nullopt_t) noexcept {
        return !lhs.has_value();
    }
    friend bool operator==(const SharedOptional& lhs, const T& rhs) {
        return lhs.has_value() && *lhs == rhs;
    }
    friend bool operator==(const SharedOptional& lhs, const std::optional<T>& rhs) {
        return lhs.has_value() == rhs.has_value() && (!rhs || *lhs == *rhs);
    }

private:
    std::shared_ptr<const T> value_;
};

} // namespace kelvane

template <typename T>
struct std::hash<kelvane::SharedOptional<T>> {
    std::size_t operator()(const kelvane::SharedOptional<T>& value) const {
        return kelvane::Hasher().combine(value.optional()).value();
    }
};
