#pragma once

#include "analytics/client/EventContract.h"
#include "core/object/Event.h"
#include "core/types/ValueRef.h"

// What the game's code sees of analytics: logging events, and the facts about player and device sent with them.

namespace fizzmere::analytics {

class IEventDecorator;

/// The value is an int, a double, a truth value, a text or a date; none when it is unset.
struct Parameter
{
    std::string id;
    Any value;
};

/// An event as it leaves the pipeline (the pipeline's `Event`; the name is taken by the game's events). A named
/// parameter travels under its id, an encoded one under a short name.
struct LoggedEvent
{
    /// None when there is no such parameter.
    Any Get(std::string_view id) const;

    std::string name;
    std::vector<Parameter> encodedParameters;
    std::vector<Parameter> namedParameters;
};

/// A fact about the player or the device. It is sent in a "globalState" event once a day and whenever it changes.
class IStatefulParameter : public virtual Object
{
public:
    /// None counts as the default of the value's type.
    virtual Any GetValue() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual const Type& GetValueType() const = 0;
    virtual bool IsNamed() const { return false; }
};

/// A stateful parameter that asks a function for its value.
class StatefulParameter : public IStatefulParameter
{
public:
    template <class Read>
    StatefulParameter(std::string name, std::string description, Read read, bool isNamed = false)
        : name(std::move(name)),
          description(std::move(description)),
          valueType(TypeOf<decltype(read())>()),
          read([read] { return Any(read()); }),
          isNamed(isNamed)
    {}

    Any GetValue() const override { return read(); }
    std::string GetName() const override { return name; }
    std::string GetDescription() const override { return description; }
    const Type& GetValueType() const override { return valueType; }
    bool IsNamed() const override { return isNamed; }

private:
    std::string name;
    std::string description;
    const Type& valueType;
    std::function<Any()> read;
    bool isNamed;
};

/// Where every module reports its events. Main thread only.
class IAnalytics : public virtual Object
{
public:
    Event<const LoggedEvent&> EventLogged;

    /// Takes a described struct with an EventAttribute. Outside production, an unset required parameter is an error.
    template <class E>
    void LogEvent(E event)
    {
        LogEventObject(ValueRef::Of(event));
    }

    /// Decorators may change the event.
    virtual void LogEventObject(ValueRef event) = 0;

    virtual void Register(Ref<IStatefulParameter> parameter) = 0;
    virtual void RegisterDecorator(Ref<IEventDecorator> decorator) = 0;
};

} // namespace fizzmere::analytics
