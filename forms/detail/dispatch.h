#pragma once
// Running window handlers for user events.
#include <functional>
#include <string>

namespace forms::detail {

// Runs a handler for an event that comes from the user. A handler that is running already is
// not entered again (a click queued during doEvents()); an error thrown out of it is shown in a
// message box and the handler is left, the program goes on.
void runUserHandler(const void* key, const std::function<void()>& body);

template <class Fn, class... Args>
void userEvent(const std::function<Fn>& handler, Args... args)
{
    if (handler)
        runUserHandler(&handler, [&] { handler(args...); });
}

// Reports an error that left a handler.
void reportHandlerError(const std::string& what);

} // namespace forms::detail
