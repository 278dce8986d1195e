// Reading the command line, and the usage text.
#include "app/CommandLine.h"

#include <cstring>

#include "game/core/Options.h"

namespace {

// A side of a size: decimal digits only, 1 to COptions::kLargestSide (the options file's and
// the display dialog's range); the text after it goes to `rest`.
bool readSide(const char* text, int& side, const char*& rest)
{
    long value = 0;
    const char* c = text;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        if (value > COptions::kLargestSide)
            return false;  // stop before the number can overflow
    }
    if (c == text || value < 1)
        return false;
    side = int(value);
    rest = c;
    return true;
}

// "WIDTHxHEIGHT", both sides as readSide takes them, nothing around them.
bool readSize(const char* text, int& width, int& height)
{
    const char* rest = nullptr;
    if (!readSide(text, width, rest) || *rest != 'x')
        return false;
    return readSide(rest + 1, height, rest) && *rest == '\0';
}

// "--record" or "--play" when the argument is one of them, alone or with "=FILE"; else null.
const char* fileOption(const char* arg)
{
    for (const char* option : {"--record", "--play"}) {
        const std::size_t length = std::strlen(option);
        if (std::strncmp(arg, option, length) == 0 && (arg[length] == '\0' || arg[length] == '='))
            return option;
    }
    return nullptr;
}

CommandLine mistake(const std::string& error)
{
    CommandLine result;
    result.action = CommandLine::Usage;
    result.error = error;
    return result;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            result.action = CommandLine::Help;
            return result;
        }
        if (std::strcmp(arg, "--version") == 0) {
            result.action = CommandLine::Version;
            return result;
        }
        if (std::strcmp(arg, "--windowed") == 0) {
            result.fullScreen = 0;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            result.fullScreen = 1;
        } else if (std::strcmp(arg, "--no-dialog") == 0) {
            result.noDialog = true;
        } else if (std::strcmp(arg, "--size") == 0 || std::strncmp(arg, "--size=", 7) == 0) {
            // The size follows as the next argument, or after "=" in the same one.
            const char* size = arg[6] == '=' ? arg + 7 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!size)
                return mistake("--size needs WIDTHxHEIGHT");
            if (!readSize(size, result.width, result.height))
                return mistake(std::string("malformed size '") + size +
                               "': expected WIDTHxHEIGHT in pixels, such as 800x600");
        } else if (std::strcmp(arg, "--verify") == 0) {
            result.verify = true;
        } else if (const char* option = fileOption(arg)) {
            // The file follows as the next argument, or after "=" in the same one.
            const std::size_t length = std::strlen(option);
            const char* file = arg[length] == '=' ? arg + length + 1 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!file || !*file)
                return mistake(std::string(option) + " needs a FILE");
            (std::strcmp(option, "--record") == 0 ? result.recordFile : result.playFile) = file;
        } else {
            return mistake(std::string("unknown option '") + arg + "'");
        }
    }
    if (!result.recordFile.empty() && !result.playFile.empty())
        return mistake("--record and --play cannot go together");
    if (result.verify && result.playFile.empty())
        return mistake("--verify needs --play FILE");
    if (!result.playFile.empty())
        result.noDialog = true;  // a recording opens at the size it was recorded at
    return result;
}

void printUsage(std::FILE* out)
{
    std::fprintf(out,
                 "Usage: veldraxis [OPTION]...\n"
                 "Fly low over a mountainous planet and rescue its downed pilots.\n"
                 "Without options the display dialog offers the size and mode last used.\n"
                 "\n"
                 "  --windowed            open in a window\n"
                 "  --fullscreen          open full screen\n"
                 "  --size WIDTHxHEIGHT   open at this size in pixels, such as 800x600\n"
                 "  --no-dialog           open the saved or given mode at once, without the\n"
                 "                        display dialog\n"
                 "  --record FILE         record the game into FILE, to play it back later or\n"
                 "                        attach to a bug report\n"
                 "  --play FILE           play a recording back; Escape ends it\n"
                 "  --verify              with --play: check the recording step by step at full\n"
                 "                        speed without drawing; exit 3 if it diverges\n"
                 "  --help                print this help and exit\n"
                 "  --version             print the version and exit\n");
}
