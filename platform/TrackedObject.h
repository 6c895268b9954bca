#pragma once
// Objects that scripts, Variants and other objects may refer to. A reference never owns the
// object it refers to; the report's ownership tree or a Qt parent does. So that a reference to
// an object that was freed meanwhile reads nil instead of pointing at freed memory, every such
// object shares a small life record with the references to it: the object clears the record
// when it dies, and a reference checks the record before it hands the object out.
//
// This does not depend on the order in which a tree of objects is freed, nor on anyone being
// told of a removal: a reference held by one template object to another (a subreport's page, a
// view's data set) stays right even when the target goes first without a word.
#include <cstddef>
#include <memory>

class TTrackedObject;

// Shared between an object and every reference to it; Object is nullptr once the object died.
struct TObjectLife
{
    TTrackedObject *Object = nullptr;
};

class TTrackedObject
{
public:
    TTrackedObject() = default;
    // A copy is another object with a life of its own.
    TTrackedObject(const TTrackedObject &) {}
    TTrackedObject &operator=(const TTrackedObject &) { return *this; }
    virtual ~TTrackedObject()
    {
        if (FLife)
            FLife->Object = nullptr;
    }

    // The life record, made on first use: objects never referenced pay nothing. Once the object
    // has begun to die, a dead record: a reference taken then reads nil at once.
    const std::shared_ptr<TObjectLife> &Life() const
    {
        if (!FLife)
            FLife = std::make_shared<TObjectLife>(TObjectLife{const_cast<TTrackedObject *>(this)});
        return FLife;
    }

protected:
    // Ends the object's life before the base destructors run: a class whose destructor frees
    // other objects calls it first, so that they never reach this half-destroyed one through
    // a reference. Calling it again does nothing.
    void EndLife() const
    {
        if (FLife)
            FLife->Object = nullptr;
        else
            FLife = DeadLife();
    }

private:
    // Never destroyed: objects of other static lifetimes may still die after it would have.
    static const std::shared_ptr<TObjectLife> &DeadLife()
    {
        static const auto *const dead =
            new std::shared_ptr<TObjectLife>(std::make_shared<TObjectLife>());
        return *dead;
    }

    mutable std::shared_ptr<TObjectLife> FLife;
};

// A reference to a tracked object (T derives from TTrackedObject) that reads nullptr from the
// moment its target begins to die. A small value: copying copies the reference; nothing is
// registered with the target, so neither side needs to be told when the other goes, and a
// holder's destructor never reads its target. T may be incomplete where the field is declared;
// it must be complete where a reference is set.
template <typename T>
class TTracked
{
public:
    TTracked() = default;
    TTracked(std::nullptr_t) {}
    TTracked(T *Object) { Reset(Object); }
    TTracked &operator=(T *Object)
    {
        Reset(Object);
        return *this;
    }
    TTracked &operator=(std::nullptr_t)
    {
        Reset(nullptr);
        return *this;
    }

    T *Get() const noexcept { return FLife && FLife->Object ? FObject : nullptr; }
    operator T *() const noexcept { return Get(); }
    T *operator->() const noexcept { return Get(); }

    void Reset(T *Object = nullptr)
    {
        FObject = Object;
        if (Object)
            FLife = static_cast<const TTrackedObject *>(Object)->Life();
        else
            FLife.reset();
    }

private:
    T *FObject = nullptr;
    std::shared_ptr<TObjectLife> FLife;
};
