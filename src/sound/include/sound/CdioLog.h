#pragma once

// Replaces libcdio's log handler, which prints to standard output and ends
// the process on an error message, by one that drops every message. Call it
// before any other libcdio function; calling it again does nothing.
void SilenceCdioLog();
