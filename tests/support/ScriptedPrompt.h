#pragma once
// Test double of the prompt interface: answers are queued, everything shown is
// recorded. A test hands it to what it drives, as the front ends hand theirs.
#include "platform/Prompt.h"

#include <deque>
#include <stdexcept>

struct RecordedMessage {
    std::string text;
    std::string caption;
    PromptButtons buttons;
};

class CScriptedPrompt : public CPrompt {
public:
    // Answers for MessageBox calls with buttons other than Ok, consumed in order.
    // When the queue is empty such a call throws, so an unexpected question fails the test.
    std::deque<PromptAnswer> answers;
    std::deque<std::optional<std::string>> fileAnswers;     // Open/Save/Browse
    std::deque<std::optional<uint32_t>> colourAnswers;
    std::deque<SkinChangeAnswer> skinAnswers;

    std::vector<RecordedMessage> messages;
    std::vector<FileDialogRequest> fileRequests;
    int skinQuestions = 0;

    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon) override {
        messages.push_back({text, caption, buttons});
        if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
        if (answers.empty()) throw std::logic_error("unexpected question: " + text);
        PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> OpenFile(const FileDialogRequest& r) override { return NextFile(r); }
    std::optional<std::string> SaveFile(const FileDialogRequest& r) override { return NextFile(r); }
    std::optional<std::string> BrowseFolder(const std::string& title, const std::string& start) override {
        FileDialogRequest r;
        r.title = title;
        r.startFolder = start;
        return NextFile(r);
    }
    std::optional<uint32_t> ChooseColour(uint32_t) override {
        if (colourAnswers.empty()) throw std::logic_error("unexpected colour dialog");
        auto a = colourAnswers.front();
        colourAnswers.pop_front();
        return a;
    }
    SkinChangeAnswer AskSkinChange(int, bool) override {
        ++skinQuestions;
        if (skinAnswers.empty()) throw std::logic_error("unexpected skin change question");
        auto a = skinAnswers.front();
        skinAnswers.pop_front();
        return a;
    }

private:
    std::optional<std::string> NextFile(const FileDialogRequest& r) {
        fileRequests.push_back(r);
        if (fileAnswers.empty()) throw std::logic_error("unexpected file dialog: " + r.title);
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};
