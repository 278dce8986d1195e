// Ogg Vorbis encoding with libvorbisenc.
#include "tools/mediagen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace MediaGen {

namespace {
// The page only points into memory held by the Ogg stream, so its bytes are copied out before the
// stream is used again.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> encodeOgg(const CSound& sound, uint32_t serial)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only `info` has been set up, so it is the one thing to clear before returning the
    // empty vector.
    if (vorbis_encode_init_vbr(&info, sound.channels, kSampleRate, 0.4f) != 0) {
        std::fprintf(stderr, "mediagen: the Vorbis encoder refused its settings\n");
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Veldraxis theme");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, int(serial));

    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream must open with these three packets in this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers are flushed rather than paged out, which forces out a partly filled page so that
    // the first audio packet starts on a fresh one.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Feed the samples in chunks; after each, move finished blocks through the bit-rate manager
    // into Ogg pages. Writing 0 frames marks the end of the stream.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because the bit-rate manager hands packets over in the
            // loop below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                // Pageout releases a page only once enough data has gathered; what remains waits
                // in the stream until the final flush.
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    const int frames = sound.frames(), channels = sound.channels;
    const int chunk = 4096;
    for (int start = 0; start < frames; start += chunk) {
        const int count = std::min(chunk, frames - start);
        // The encoder wants one array per channel while the samples are interleaved: in stereo,
        // frame 10 of channel 1 is read from index 21. `count` is at least 1 inside this loop, so
        // the end of the stream is not signalled early.
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = sound.samples[size_t(start + i) * channels + c];
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // The end mark lets the encoder release the blocks it was still holding back, so a second
    // drain must follow before the last flush.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Teardown runs in reverse order of setup, because the block refers to the dsp state and that
    // state refers to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace MediaGen
