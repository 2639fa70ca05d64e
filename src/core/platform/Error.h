#pragma once
// The core's one way of reporting a failure: a value that carries the messages
// the user is to see, in order. Code below the controller returns these; only
// the controller (or a front end) shows them, through the prompt interface.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SErrorMessage {
    std::string text;
    std::string caption = "Larkspire";
};

class CError {
public:
    CError() = default;  // a failure with nothing to tell the user
    explicit CError(std::string text, std::string caption = "Larkspire") {
        messages.push_back({std::move(text), std::move(caption)});
    }
    CError(int failure, std::string text) : CError(std::move(text)) { code = failure; }
    // The first message's text ("" when silent).
    std::string Text() const { return messages.empty() ? std::string() : messages.front().text; }
    bool Silent() const { return messages.empty(); }
    void Append(const CError& other) { messages.insert(messages.end(), other.messages.begin(), other.messages.end()); }

    std::vector<SErrorMessage> messages;
    // Which failure this is, for a caller that acts on it (0: not told). A function
    // that sets it says what its codes are: the system's error number, or its own.
    int code = 0;
};

// Success, or the error that stopped the operation.
class CStatus {
public:
    CStatus() = default;
    CStatus(CError error) : m_error(std::move(error)) {}  // NOLINT: an error converts to a failed status
    static CStatus Ok() { return CStatus(); }
    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const CError& Error() const { static const CError none; return m_error ? *m_error : none; }

private:
    std::optional<CError> m_error;
};

// A value, or the error that kept it from being made.
template <class T>
class CResult {
public:
    CResult(T value) : m_value(std::move(value)) {}          // NOLINT
    CResult(CError error) : m_error(std::move(error)) {}     // NOLINT
    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T Take() { return std::move(*m_value); }
    const CError& Error() const { return m_error; }
    CStatus Status() const { return ok() ? CStatus() : CStatus(m_error); }

private:
    std::optional<T> m_value;
    CError m_error;
};
