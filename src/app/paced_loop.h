#pragma once

namespace App {

/// Runs the booted engine in real time at its target frame rate until SIGINT or SIGTERM.
void RunPacedUntilInterrupted();

}  // namespace App
