// SPDX-License-Identifier: GPL-2.0-or-later
#include <gif_lib.h>

#include "host/gif_encoding.h"

namespace astralux::host {

namespace {

// Giflib calls this for its output. UserData holds the stream given to EGifOpen, and a short count
// returned here reaches the encoder as a giflib error.
int writeToStream(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::FILE*>(gif->UserData);
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length), out));
}

class GiflibEncoder : public GifEncoder {
public:
    explicit GiflibEncoder(GifFileType* gif) : gif_(gif) {}
    ~GiflibEncoder() override {
        // Reached with a handle only when end() was not called. The result is dropped, as a
        // destructor has nobody to report it to.
        if (gif_) EGifCloseFile(gif_, nullptr);
    }

    bool frame(int left, int top, int width, int height, const std::uint8_t* points, int delayCs,
               int transparent) override {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delayCs;
        control.TransparentColor = transparent;
        GifByteType extension[4];
        const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
        // The control block must come before the image it applies to. The first failure skips
        // everything after it, rows included.
        bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
                  EGifPutImageDesc(gif_, left, top, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y)
            ok = EGifPutLine(gif_, const_cast<GifPixelType*>(points + static_cast<std::size_t>(y) * width), width) == GIF_OK;
        return ok;
    }

    bool end() override {
        int error = 0;
        const bool ok = EGifCloseFile(gif_, &error) == GIF_OK;
        // Cleared even when closing failed, so the destructor does not close the handle a second
        // time.
        gif_ = nullptr;
        return ok;
    }

private:
    GifFileType* gif_;
};

}  // namespace

std::unique_ptr<GifEncoder> GifEncoder::begin(std::FILE* out, int width, int height,
                                              const std::vector<std::uint32_t>& palette, std::string& problem) {
    int error = 0;
    GifFileType* gif = EGifOpen(out, writeToStream, &error);
    if (!gif) {
        problem = std::string("cannot start the recording (") + GifErrorString(error) + ")";
        return nullptr;
    }
    // From here the encoder owns the handle, so the failure return below closes it too.
    auto encoder = std::make_unique<GiflibEncoder>(gif);
    std::vector<GifColorType> colours;
    for (std::uint32_t c : palette)
        colours.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
    // Null when the count is not a power of two, which the check of map below turns into a
    // failure.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    EGifSetGifVersion(gif, true);
    bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    // The screen descriptor has its own copy of the map by now, and null is accepted here.
    GifFreeMapObject(map);
    // Played again and again, as a clip in a page is.
    static const GifByteType kLoop[] = {1, 0, 0};
    // The loop block belongs to the whole file, so it is written before the first frame.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    if (!ok) {
        problem = "cannot write the recording";
        return nullptr;
    }
    return encoder;
}

}  // namespace astralux::host
