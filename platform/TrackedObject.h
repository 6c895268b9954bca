#pragma once
// Objects that scripts and Variants may refer to. A Variant never owns the object it refers to;
// the report's ownership tree or a Qt parent does. So that a script holding a reference to an
// object that was freed meanwhile gets an error instead of a crash, every such object shares a
// small life record with the references to it: the object clears the record when it dies, and
// a reference checks the record before it hands the object out.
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

    // The life record, made on first use: objects never referenced from a Variant pay nothing.
    const std::shared_ptr<TObjectLife> &Life() const
    {
        if (!FLife)
            FLife = std::make_shared<TObjectLife>(TObjectLife{const_cast<TTrackedObject *>(this)});
        return FLife;
    }

private:
    mutable std::shared_ptr<TObjectLife> FLife;
};
