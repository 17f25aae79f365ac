#pragma once
// Weak handles. A Ref reads none (nullptr) from the moment its target is destroyed, which is
// how "a destroyed component counts as none" is kept everywhere without dangling pointers.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Component;
class SceneObject;

// Shared by an object or component and every Ref to it; cleared when it is destroyed.
struct LifeToken {
    bool alive = true;
};

// The untyped part of a Ref, which Copy remaps without knowing T.
class RefBase {
public:
    bool Alive() const { return token_ && token_->alive; }
    Component* RawComponent() const { return Alive() ? component_ : nullptr; }
    SceneObject* RawObject() const { return Alive() ? object_ : nullptr; }
    const LifeToken* Token() const { return token_.get(); }

    // Used by Copy: point this handle at another target of the same kind.
    void Rebind(Component* c, SceneObject* o, std::shared_ptr<LifeToken> token) {
        component_ = c;
        object_ = o;
        token_ = std::move(token);
    }

protected:
    Component* component_ = nullptr;
    SceneObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

namespace detail {
std::shared_ptr<LifeToken> TokenOf(const Component* c);
std::shared_ptr<LifeToken> TokenOf(const SceneObject* o);
}  // namespace detail

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Rebind(nullptr, nullptr, nullptr);
        return *this;
    }

    T* Get() const {
        if (!Alive()) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object_;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component_);
        } else {
            return dynamic_cast<T*>(component_);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }

private:
    void Assign(T* target) {
        if (!target) {
            Rebind(nullptr, nullptr, nullptr);
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            Rebind(nullptr, target, detail::TokenOf(target));
        } else if constexpr (std::is_base_of_v<Component, T>) {
            Component* c = target;
            Rebind(c, nullptr, detail::TokenOf(c));
        } else {
            Component* c = dynamic_cast<Component*>(target);
            Rebind(c, nullptr, c ? detail::TokenOf(c) : nullptr);
        }
    }
};

// Lets Copy find every Ref field of a component.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;
    template <class T>
    RefVisitor& operator()(Ref<T>& ref) {
        Visit(ref);
        return *this;
    }
};

}  // namespace engine
