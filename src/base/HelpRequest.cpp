/*
 * Keeps one process-wide help handler in a function-local static; requestHelp passes the topic to
 * it and does nothing while none is installed.
 */
#include "base/HelpRequest.h"

namespace tracora {
namespace {
std::function<void(int)> &handler()
{
    static std::function<void(int)> h;
    return h;
}
}  // namespace

void setHelpHandler(std::function<void(int topic)> h) { handler() = std::move(h); }

void requestHelp(int topic)
{
    if (handler()) handler()(topic);
}

}  // namespace tracora
