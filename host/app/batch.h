// The batch form: steps from the command line, carried out on one document.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace folivo::host {

class Application;

struct BatchStep {
    /// The file that a failure is about; empty for the document's.
    std::string file;
    std::function<void(Application&)> run;
    /// It works on what the window shows, which is painted from then on.
    bool sees = false;
};

/// Nothing for bad usage.
std::optional<std::vector<BatchStep>> ParseSteps(std::span<const std::string> arguments);

/// Opens the file and runs the steps, up to the first that fails. Answers whether none did.
bool RunBatch(Application& application, const std::string& file, std::vector<BatchStep> steps);

/// From now on alerts go to the standard error stream and take their default button, and a script that holds the
/// program for long is stopped, which fails the step.
void PrintAlerts();

}  // namespace folivo::host
