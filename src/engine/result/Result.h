#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The reason an operation failed: one line, written to be read by a player or a log ("cannot open
// the font /x.ttf (No such file or directory)").
struct Failure {
    std::string reason;
};

// What an operation across the engine's boundary gives back: a value of T, or the reason it has
// none. Ignoring a result is a compile error (warnings are errors here), so a failure cannot be
// dropped unseen.
//
//   Result<Recording> read = Recording::Read(file);
//   if (!read) return Fail(read.Reason());
//   Use(*read);
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Failure failure)                         // NOLINT(google-explicit-constructor)
        : m_reason(std::move(failure.reason)) {}

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    T& Value() & { return *m_value; }
    const T& Value() const& { return *m_value; }
    T&& Value() && { return std::move(*m_value); }
    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    // Why there is no value; empty when Ok().
    const std::string& Reason() const { return m_reason; }

  private:
    std::optional<T> m_value;
    std::string m_reason;
};

// An operation that gives nothing back but may fail: Status{} succeeded; Failure{...} did not.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure)  // NOLINT(google-explicit-constructor)
        : m_failed(true), m_reason(std::move(failure.reason)) {}

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Reason() const { return m_reason; }

  private:
    bool m_failed = false;
    std::string m_reason;
};

using Status = Result<void>;

// A failure for `reason`, for either kind of result: `return Fail("no display");`.
inline Failure Fail(std::string reason) {
    return Failure{std::move(reason)};
}

}  // namespace engine
