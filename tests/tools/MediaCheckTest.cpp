// tools/media-check: one line per file from the game's own readers, exit status 1 on any failure.
#include "support/ByteFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

using TestFiles::Bytes;

namespace {

struct ToolRun {
    std::string out;
    int status;
};

// Runs the tool from the build folder (the tests' working directory); standard error is dropped.
ToolRun mediaCheck(const std::string& arguments)
{
    ToolRun run{"", -1};
    FILE* pipe = popen(("tools/media-check " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A 2 x 1 uncompressed 24-bit TGA.
Bytes tga2x1()
{
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 255, 0, 0, 0, 255, 0};
}

// 16-bit stereo PCM at 44 100 Hz holding the given number of frames of silence.
Bytes wav(int frames)
{
    const int dataBytes = frames * 4;
    Bytes file(44 + dataBytes, 0);
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const int at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i)
        std::copy(tags[i], tags[i] + 4, file.begin() + at[i]);
    TestFiles::putLe32(file, 4, 36 + dataBytes);
    TestFiles::putLe32(file, 16, 16);
    TestFiles::putLe16(file, 20, 1);          // PCM
    TestFiles::putLe16(file, 22, 2);          // stereo
    TestFiles::putLe32(file, 24, 44100);
    TestFiles::putLe32(file, 28, 44100 * 4);  // bytes per second
    TestFiles::putLe16(file, 32, 4);          // bytes per frame
    TestFiles::putLe16(file, 34, 16);
    TestFiles::putLe32(file, 40, dataBytes);
    return file;
}

// A 4 x 4 8-bit heightmap; width and height as given, image size 16.
Bytes heightmap(int width, int height)
{
    Bytes file(1078 + 16, 0);
    file[0] = 'B';
    file[1] = 'M';
    TestFiles::putLe32(file, 18, width);
    TestFiles::putLe32(file, 22, height);
    file[28] = 8;
    TestFiles::putLe32(file, 34, 16);
    return file;
}

}  // namespace

TEST(MediaCheck, AcceptedFilesReportTheirSizeOrLength)
{
    mkdir(TestFiles::path("terrains").c_str(), 0755);
    const std::string texture = TestFiles::write("shot.TGA", tga2x1());
    const std::string map = TestFiles::write("terrains/map.bmp", heightmap(4, 4));
    const std::string sound = TestFiles::write("beep.wav", wav(11025));
    const ToolRun run = mediaCheck(texture + " " + map + " " + sound);
    EXPECT_EQ(run.out, texture + ": ok 2x1\n" + map + ": ok 4x4\n" + sound + ": ok 0.25 s\n");
    EXPECT_EQ(run.status, 0);
}

TEST(MediaCheck, EachFailureIsReportedAndTheRunFails)
{
    Bytes withImageId = tga2x1();
    withImageId[0] = 1;
    const std::string badTexture = TestFiles::write("id.tga", withImageId);
    const std::string goodTexture = TestFiles::write("good.tga", tga2x1());
    const std::string missing = TestFiles::path("missing.bmp");
    const std::string badSound = TestFiles::write("bad.wav", Bytes{'R', 'I', 'F', 'F'});
    // After --terrain a bitmap is a heightmap, whose refusal prints the terrain's own message.
    const std::string wide = TestFiles::write("wide.bmp", heightmap(8, 2));
    const ToolRun run = mediaCheck(badTexture + " " + goodTexture + " " + missing + " " + badSound + " --terrain " + wide);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(badTexture + ": error: not an uncompressed or run-length true-colour TGA\n"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find(goodTexture + ": ok 2x1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(missing + ": error: cannot open the file\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(badSound + ": error: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Bitmap is not square (dimensions are 8x2): " + wide + "\n" + wide +
                           ": error: no height samples\n"),
              std::string::npos) << run.out;
}
