/*
 * Runs user handlers under a guard: a set of the keys now running drops re-entry, and what a
 * handler throws ends in a message box instead of passing into Qt's event loop.
 */
#include "forms/detail/dispatch.h"

#include <exception>
#include <set>

#include "forms/services.h"

namespace forms::detail {

namespace {
std::set<const void*>& running()
{
    static std::set<const void*> keys;
    return keys;
}
} // namespace

void reportHandlerError(const std::string& what)
{
    try {
        msgBox("Run-time error: " + what, MsgIcon::Critical);
    } catch (...) {
    }
}

void runUserHandler(const void* key, const std::function<void()>& body)
{
    if (!running().insert(key).second)
        return;
    // Frees the key on leaving, after the catch blocks, so the handler stays blocked while its
    // error box is open.
    struct Leave {
        const void* key;
        ~Leave() { running().erase(key); }
    } leave{key};
    try {
        body();
    } catch (const std::exception& e) {
        reportHandlerError(e.what());
    } catch (...) {
        reportHandlerError("unknown error");
    }
}

} // namespace forms::detail
