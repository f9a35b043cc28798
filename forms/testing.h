#pragma once
// Recording services for tests: every call is kept, answers are scripted, nothing is modal.
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/services.h"

namespace forms::testing {

struct MessageCall {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
    std::string title;
};

class RecordingMessageBox : public MessageBoxService {
public:
    MsgResult show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                   const std::string& title) override;
    std::vector<MessageCall> calls;
    // Answers in order; when none is left: Ok (OK boxes), Ok (OK/Cancel), Yes (Yes/No).
    std::deque<MsgResult> answers;
};

struct InputCall {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

class RecordingInputBox : public InputBoxService {
public:
    std::string show(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override;
    std::vector<InputCall> calls;
    // Answers in order: a text is OK with that text, nullopt is Cancel (""). When none is
    // left: OK with the default text.
    std::deque<std::optional<std::string>> answers;
};

struct StartCall {
    std::string name;
    WindowStyle style;
};

class RecordingProgramStarter : public ProgramStarterService {
public:
    void start(const std::string& name, WindowStyle style) override;
    std::vector<StartCall> calls;
    // Names whose start fails (throws Error after being recorded).
    std::set<std::string> failing;
};

class RecordingFileDeleter : public FileDeleterService {
public:
    // Records, then deletes for real (the tests work in temporary folders).
    void remove(const std::string& path) override;
    std::vector<std::string> calls;
};

class RecordingProgramEnder : public ProgramEnderService {
public:
    void end() override { ++count; }
    int count = 0;
};

// Puts recording services in place for its lifetime and the previous ones back after.
class RecordingServices {
public:
    RecordingServices();
    ~RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    std::shared_ptr<RecordingMessageBox> messages;
    std::shared_ptr<RecordingInputBox> inputs;
    std::shared_ptr<RecordingProgramStarter> starts;
    std::shared_ptr<RecordingFileDeleter> deletes;
    std::shared_ptr<RecordingProgramEnder> ends;

private:
    Services saved_;
};

} // namespace forms::testing
