// Intrusive reference counting for nodes, actions and other engine objects that the scene graph shares.
// Game code holds them by RefPtr and never counts by hand; an object dies when its last RefPtr goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace eng {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    uint32_t referenceCount() const { return references_; }

    // For RefPtr and the engine's own containers only.
    void retain() { ++references_; }
    void release() {
        if (--references_ == 0) {
            delete this;
        }
    }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    uint32_t references_ = 0;
};

template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : object_(object) { acquire(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { acquire(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : object_(other.get()) { acquire(); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& other)
    noexcept : object_(other.detach()) {}
    ~RefPtr() { drop(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    // Gives up ownership without releasing; for the converting move only.
    T* detach() { return std::exchange(object_, nullptr); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.object_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

  private:
    void acquire() {
        if (object_) {
            object_->retain();
        }
    }
    void drop() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }

    T* object_ = nullptr;
};

// Builds a reference-counted object; the usual body of a `create` function.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <typename T, typename U>
RefPtr<T> dynamicPointerCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace eng
