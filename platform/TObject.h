#pragma once
// Root of the platform's class hierarchy. Lists, events and script values hold "an object" as a
// TObject pointer; the reflection layer extends this root with class names and run-time type
// information, so keep it free of anything but what every object needs.
#include <functional>

class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;
    virtual ~TObject() = default;
};

// The platform's plain notification: who raised it.
using TNotifyEvent = std::function<void(TObject *Sender)>;
