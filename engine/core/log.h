#pragma once
// Ember's log: three channels, each fanned out to any number of sinks.
//   debug - the game's own lines, written exactly as given, one per message;
//   error - bad data, missing assets, misuse of the engine (file, object path, field);
//   trace - JSON lines for tools and tests (scene loads, level states, saves, routine errors).
// A sink may serve several channels (the app's log file takes debug and error lines); the
// trace channel is kept apart so that every one of its lines is JSON. The log never prints by
// itself; with no sink attached, a message goes nowhere.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace ember {

enum class LogChannel { Debug, Error, Trace };

class LogSink {
 public:
  virtual ~LogSink() = default;
  /// One message, without its line end.
  virtual void write(std::string_view line) = 0;
};

/// Writes each message as a line to stderr.
class StderrSink final : public LogSink {
 public:
  void write(std::string_view line) override;
};

/// Appends each message as a line to a file, flushed per line so a killed run keeps its log.
class FileSink final : public LogSink {
 public:
  /// Opens (truncates) `path`; ok() tells whether that worked.
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  void write(std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

/// Keeps every message in memory, for tests.
class CaptureSink final : public LogSink {
 public:
  void write(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(std::string_view line) const;
  /// How many lines equal `line` exactly.
  int count(std::string_view line) const;

 private:
  std::vector<std::string> lines_;
};

/// One field of a trace line: a key and a scalar (text, a whole number, a number, a flag).
/// It refers to its key and text rather than copying them: it lives for one Log::trace call.
class TraceField {
 public:
  using Value = std::variant<std::nullptr_t, bool, long long, unsigned long long, double, std::string_view>;

  template <class T>
  TraceField(std::string_view key, const T& value) : key_(key), value_(scalar(value)) {}

  std::string_view key() const { return key_; }
  const Value& value() const { return value_; }

 private:
  template <class T>
  static Value scalar(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<unsigned long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<T>) {
      // A C library's text may be absent: that is written as null.
      if (value == nullptr) return nullptr;
      return std::string_view(value);
    } else {
      return std::string_view(value);
    }
  }

  std::string_view key_;
  Value value_;
};

class Log {
 public:
  /// Attaches `sink` to `channel`; the log shares ownership.
  static void addSink(LogChannel channel, std::shared_ptr<LogSink> sink);
  static void removeSink(LogChannel channel, const std::shared_ptr<LogSink>& sink);
  static void clearSinks();

  /// The debug logger's switch (on by default). Error and trace lines ignore it.
  static void setDebugEnabled(bool on);
  static bool debugEnabled();

  static void debug(std::string_view line);
  static void error(std::string_view line);
  /// One JSON object per line; `event` becomes the "event" key, written first.
  static void trace(std::string_view event, std::initializer_list<TraceField> fields = {});
  static bool tracing();
};

/// Attaches a capture sink to a channel for the scope of a test and detaches it after.
class ScopedCapture {
 public:
  explicit ScopedCapture(LogChannel channel = LogChannel::Debug);
  ~ScopedCapture();
  ScopedCapture(const ScopedCapture&) = delete;
  ScopedCapture& operator=(const ScopedCapture&) = delete;
  const CaptureSink& sink() const { return *sink_; }
  const std::vector<std::string>& lines() const { return sink_->lines(); }
  bool contains(std::string_view line) const { return sink_->contains(line); }
  int count(std::string_view line) const { return sink_->count(line); }
  void clear() { sink_->clear(); }

 private:
  LogChannel channel_;
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace ember
