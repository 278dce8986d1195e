// The program's command line: what it asks for, read without side effects, and its usage text.
#pragma once

#include <cstdio>
#include <string>

// CommandLine: the outcome of reading the arguments. Reading prints nothing and touches
// nothing, so a test calls it with any argument list; main() acts on the result. Without
// arguments the program runs exactly as it always has: the options file's size and mode,
// offered in the display dialog.
struct CommandLine {
    enum Action {
        Run = 0,      // start the game
        Help = 1,     // print the usage on standard output, exit 0
        Version = 2,  // print the version on standard output, exit 0
        Usage = 3,    // a mistake: print `error` and the usage on standard error, exit 2
    };

    Action action = Run;
    std::string error;      // what was wrong, for Usage
    int fullScreen = -1;    // 1 --fullscreen, 0 --windowed, -1 as the options file says
    int width = 0;          // pixels from --size; 0 as the options file says
    int height = 0;         // pixels from --size; 0 as the options file says
    bool noDialog = false;  // open the mode at once, without the display dialog
    std::string recordFile; // --record: the recording to write; empty for none
    std::string playFile;   // --play: the recording to play back; empty for none; sets noDialog
    bool verify = false;    // --verify (with --play): check the recording without drawing
};

// Reads argv[1] to argv[argc - 1]. The first --help or --version ends the reading; an
// unknown argument, a missing size or a malformed one, a missing file name, --record with
// --play and --verify without --play give Usage. A later --windowed or --fullscreen, a later
// --size, --record or --play, overrides an earlier one.
CommandLine parseCommandLine(int argc, const char* const* argv);

void printUsage(std::FILE* out);  // the options, one line each
