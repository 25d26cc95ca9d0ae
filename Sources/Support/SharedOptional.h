#pragma once

#include "Support/Hashing.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace kelvane {

/// An optional value that its copies share: the size of one pointer in a record that is copied
/// many times and mostly holds none, or holds the same value as many others (copies of one
/// SharedOptional). Reads as std::optional does; assigning replaces the shared value, never
/// changes it under another copy. Copies may be handed between threads.
template <typename T>
class SharedOptional {
public:
    SharedOptional() noexcept = default;
    SharedOptional(std::nullopt_t) noexcept {}
    SharedOptional(T value) : node_(new Node{std::move(value)}) {}
    /// From anything a T is made of ("dev:7" for a text).
    template <typename U>
    requires(std::constructible_from<T, U&&> &&
             !std::same_as<std::remove_cvref_t<U>, SharedOptional> &&
             !std::same_as<std::remove_cvref_t<U>, T> &&
             !std::same_as<std::remove_cvref_t<U>, std::optional<T>> &&
             !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>) SharedOptional(U&& value)
        : node_(new Node{T(std::forward<U>(value))}) {}
    SharedOptional(std::optional<T> value) : node_(value ? new Node{std::move(*value)} : nullptr) {}
    SharedOptional(const SharedOptional& other) noexcept : node_(other.node_) { retain(); }
    SharedOptional(SharedOptional&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    SharedOptional& operator=(const SharedOptional& other) noexcept {
        Node* const node = other.node_;
        other.retain();
        release();
        node_ = node;
        return *this;
    }
    SharedOptional& operator=(SharedOptional&& other) noexcept {
        if (this != &other) {
            release();
            node_ = std::exchange(other.node_, nullptr);
        }
        return *this;
    }
    ~SharedOptional() { release(); }

    bool has_value() const noexcept { return node_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const T& operator*() const noexcept { return node_->value; }
    const T* operator->() const noexcept { return &node_->value; }
    const T& value() const {
        if (!node_)
            throw std::bad_optional_access();
        return node_->value;
    }
    std::optional<T> optional() const {
        return node_ ? std::optional<T>(node_->value) : std::nullopt;
    }
    operator std::optional<T>() const { return optional(); }
    void reset() noexcept { release(); }

    friend bool operator==(const SharedOptional& lhs, const SharedOptional& rhs) {
        return lhs.node_ == rhs.node_ ||
               (lhs.node_ && rhs.node_ ? lhs.node_->value == rhs.node_->value : false);
    }
    friend bool operator==(const SharedOptional& lhs, std::nullopt_t) noexcept {
        return !lhs.has_value();
    }
    /// With a T or anything a T compares with ("dev:7" for a text).
    template <typename U>
    requires(!std::same_as<U, SharedOptional> && !std::same_as<U, std::optional<T>> &&
             !std::same_as<U, std::nullopt_t> &&
             requires(const T& value, const U& other) { value == other; }) friend bool
    operator==(const SharedOptional& lhs, const U& rhs) {
        return lhs.has_value() && *lhs == rhs;
    }
    friend bool operator==(const SharedOptional& lhs, const std::optional<T>& rhs) {
        return lhs.has_value() == rhs.has_value() && (!rhs || *lhs == *rhs);
    }

private:
    struct Node {
        const T value;
        std::atomic<std::uint32_t> references{1};
    };

    void retain() const noexcept {
        if (node_)
            node_->references.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (node_ && node_->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete node_;
        node_ = nullptr;
    }

    Node* node_ = nullptr;
};

} // namespace kelvane

template <typename T>
struct std::hash<kelvane::SharedOptional<T>> {
    std::size_t operator()(const kelvane::SharedOptional<T>& value) const {
        return kelvane::Hasher().combine(value.optional()).value();
    }
};
