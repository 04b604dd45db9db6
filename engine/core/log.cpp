#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace ember {
namespace {

struct Channels {
  std::array<std::vector<std::shared_ptr<LogSink>>, 3> sinks;
  bool debugEnabled = true;
};

Channels& channels() {
  static Channels c;
  return c;
}

void emit(LogChannel channel, std::string_view line) {
  for (auto& sink : channels().sinks[static_cast<size_t>(channel)]) sink->write(line);
}

}  // namespace

void StderrSink::write(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::write(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

bool CaptureSink::contains(std::string_view line) const { return count(line) > 0; }

int CaptureSink::count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::addSink(LogChannel channel, std::shared_ptr<LogSink> sink) {
  channels().sinks[static_cast<size_t>(channel)].push_back(std::move(sink));
}

void Log::removeSink(LogChannel channel, const std::shared_ptr<LogSink>& sink) {
  auto& list = channels().sinks[static_cast<size_t>(channel)];
  list.erase(std::remove(list.begin(), list.end(), sink), list.end());
}

void Log::clearSinks() {
  for (auto& list : channels().sinks) list.clear();
}

void Log::setDebugEnabled(bool on) { channels().debugEnabled = on; }
bool Log::debugEnabled() { return channels().debugEnabled; }

void Log::debug(std::string_view line) {
  if (channels().debugEnabled) emit(LogChannel::Debug, line);
}

void Log::error(std::string_view line) { emit(LogChannel::Error, line); }

bool Log::tracing() { return !channels().sinks[static_cast<size_t>(LogChannel::Trace)].empty(); }

void Log::trace(std::string_view event, std::initializer_list<TraceField> fields) {
  if (!tracing()) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["event"] = event;
  for (const TraceField& field : fields)
    line[std::string(field.key())] = std::visit([](const auto& value) { return nlohmann::ordered_json(value); },
                                                field.value());
  emit(LogChannel::Trace, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

ScopedCapture::ScopedCapture(LogChannel channel)
    : channel_(channel), sink_(std::make_shared<CaptureSink>()) {
  Log::addSink(channel_, sink_);
}

ScopedCapture::~ScopedCapture() { Log::removeSink(channel_, sink_); }

}  // namespace ember
