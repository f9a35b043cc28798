/*
 * Stands in for the program's services during a test: the recording objects note each call, then
 * answer from a script, fall back to a default, fail on demand or pass the work on.
 * RecordingServices swaps them into services() when built and restores the earlier set when
 * destroyed.
 */
#include "forms/testing.h"

#include "forms/errors.h"

namespace forms::testing {

MsgResult RecordingMessageBox::show(const std::string& text, MsgIcon icon, MsgButtons buttons, const std::string& title)
{
    calls.push_back(MessageCall{text, icon, buttons, title});
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

std::string RecordingInputBox::show(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    calls.push_back(InputCall{prompt, title, defaultText});
    if (!answers.empty()) {
        const std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a ? *a : std::string();
    }
    return defaultText;
}

void RecordingProgramStarter::start(const std::string& name, WindowStyle style)
{
    // Recorded before the failure check, so a refused start still shows up in calls.
    calls.push_back(StartCall{name, style});
    if (failing.count(name))
        throw Error("the program \"" + name + "\" could not be started");
}

void RecordingFileDeleter::remove(const std::string& path)
{
    calls.push_back(path);
    // Goes through realServices() because services() may hold this very object, and calling that
    // would recurse without end.
    realServices().fileDeleter->remove(path);
}

RecordingServices::RecordingServices()
    : messages(std::make_shared<RecordingMessageBox>()), inputs(std::make_shared<RecordingInputBox>()),
      starts(std::make_shared<RecordingProgramStarter>()), deletes(std::make_shared<RecordingFileDeleter>()),
      ends(std::make_shared<RecordingProgramEnder>()), saved_(services())
{
    services() = Services{messages, inputs, starts, deletes, ends};
}

RecordingServices::~RecordingServices() { services() = saved_; }

} // namespace forms::testing
