/*
 * Turns a request for a file dialog into a command line, runs it and reads the answer from the
 * exit status and the printed output. Opening and saving share both steps and differ only in the
 * flags passed. Nothing is kept between calls except the program name given at construction.
 */
#include "platform/ZenityDialogs.hpp"

#include "platform/Process.hpp"

namespace platform {

std::vector<std::string> ZenityDialogs::arguments(bool save, const std::string& title, const std::string& filter,
                                                  const std::string& defaultPath) const {
  std::vector<std::string> args{program_, "--file-selection"};
  if (save) {
    args.push_back("--save");
    args.push_back("--confirm-overwrite");
  }
  if (!title.empty()) args.push_back("--title=" + title);
  // "vlw,vlwb" becomes the filter "vlw, vlwb | *.vlw *.vlwb".
  std::string names, patterns;
  size_t start = 0;
  // Running while start equals the size gives a trailing comma one more pass, whose empty name is
  // skipped. For "vlw,vlwb" start goes 0, 4, 9 and the loop ends, as 9 is past the size of 8.
  while (start <= filter.size()) {
    size_t comma = filter.find(',', start);
    if (comma == std::string::npos) comma = filter.size();
    std::string ext = filter.substr(start, comma - start);
    if (!ext.empty()) {
      names += (names.empty() ? "" : ", ") + ext;
      patterns += (patterns.empty() ? "*." : " *.") + ext;
    }
    start = comma + 1;
  }
  // A filter that is empty or only commas leaves no patterns, so the dialog gets no filter
  // argument.
  if (!patterns.empty()) args.push_back("--file-filter=" + names + " | " + patterns);
  if (!defaultPath.empty()) args.push_back("--filename=" + defaultPath);
  return args;
}

DialogResult ZenityDialogs::show(const std::vector<std::string>& arguments) const {
  ProcessResult run = Process::run(arguments);
  DialogResult result;
  if (!run.started) {
    result.outcome = DialogResult::Outcome::FAILED;
    result.error = "no file dialog: " + run.error;
    return result;
  }
  if (run.exitCode == 0) {
    std::string path = run.output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    // Exit status 0 with nothing printed keeps the default outcome, the same result as a dialog
    // closed without a choice.
    if (!path.empty()) {
      result.outcome = DialogResult::Outcome::CHOSEN;
      result.path = path;
    }
    return result;
  }
  if (run.exitCode == 1) return result;  // closed without a choice
  result.outcome = DialogResult::Outcome::FAILED;
  result.error = run.exitCode < 0 ? "the file dialog was ended by a signal"
                                  : "the file dialog ended with status " + std::to_string(run.exitCode);
  return result;
}

DialogResult ZenityDialogs::openFile(const std::string& title, const std::string& filter,
                                     const std::string& defaultPath) {
  return show(arguments(false, title, filter, defaultPath));
}

DialogResult ZenityDialogs::saveFile(const std::string& title, const std::string& filter,
                                     const std::string& defaultPath) {
  return show(arguments(true, title, filter, defaultPath));
}

}  // namespace platform
