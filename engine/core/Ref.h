// SPDX-License-Identifier: MIT
#pragma once
// Weak handles to scene objects and components. A handle to something destroyed, or renewed since
// the handle was made (a pool using it again as a new one), compares equal to none; using it
// through -> raises a SceneError that names what was missing.

#include <memory>
#include <stdexcept>
#include <string>

namespace md {

// A fault of the scene: a missing object, a missing component. The engine catches it at the call
// boundary and logs it with the component and call; the game goes on.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Anything that can be destroyed: scene objects and components.
class Destroyable {
public:
    bool destroyed() const { return destroyed_; }
    // How often it has been renewed (Renew): handles remember the count they were made at.
    unsigned renewals() const { return renewals_; }

protected:
    friend class Lifecycle;
    bool destroyed_ = false;
    unsigned renewals_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), renewals_(p ? p->renewals() : 0) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.weak()), renewals_(o.renewals()) {}
    // From a raw pointer to something that is owned by a shared_ptr (objects and components are).
    explicit Ref(T* raw) {
        if (!raw) return;
        p_ = std::static_pointer_cast<T>(raw->shared_from_this());
        renewals_ = raw->renewals();
    }

    T* get() const {
        auto s = p_.lock();
        if (!s || s->destroyed() || s->renewals() != renewals_) return nullptr;
        return s.get();
    }
    T* operator->() const {
        T* p = get();
        if (!p) throw SceneError("missing object: a reference points at nothing");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }
    const std::weak_ptr<T>& weak() const { return p_; }
    unsigned renewals() const { return renewals_; }
    void reset() { p_.reset(); }

private:
    std::weak_ptr<T> p_;
    unsigned renewals_ = 0;
};

}  // namespace md
