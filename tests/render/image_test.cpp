/*
 * Checks the RGBA pixel buffer, its PNG round trip and the textures built on it. The image tests
 * fill small buffers and compare colours or raw bytes, while the file tests save into the user
 * data folder and then load, patch or replace what was saved. The texture tests follow two
 * markers: the id, which shows whether a load reused a decoded picture, and the version with its
 * changed region, which tells a backend what to upload again.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

TEST(Image, PixelsBuiltOneByOneReadBackAndOutOfRangeIsHarmless) {
    Image img(3, 2);
    EXPECT_EQ(img.get_pixel(1, 1), Color(0, 0, 0, 0));
    img.set_pixel(2, 1, Color(1, 0.5, 0, 1));
    img.set_pixel(-1, 0, Color(1, 1, 1, 1));
    img.set_pixel(3, 0, Color(1, 1, 1, 1));
    img.set_pixel(0, 2, Color(1, 1, 1, 1));
    Color c = img.get_pixel(2, 1);
    EXPECT_EQ(c.r, 1.0);
    // Half of 255 is 127.5, which no byte holds, so the value read back may be off by up to one
    // step.
    EXPECT_NEAR(c.g, 0.5, 1.0 / 255);
    EXPECT_EQ(img.get_pixel(99, 99), Color(0, 0, 0, 0));
    // Bytes are RGBA rows, top row first.
    EXPECT_EQ(img.data()[(1 * 3 + 2) * 4 + 0], 255);
    EXPECT_EQ(img.data()[(1 * 3 + 2) * 4 + 3], 255);
    // Counts non-zero alpha bytes. Only (2, 1) was validly written, so a second one would mean a
    // stray write wrapped: unchecked, (3, 0) is the same offset as (0, 1).
    size_t lit = 0;
    for (size_t i = 3; i < img.data().size(); i += 4) lit += img.data()[i] != 0;
    EXPECT_EQ(lit, 1u);
    // Colours above 1 are stored as full.
    img.set_pixel(0, 0, Color(3, -1, 0.5, 2));
    EXPECT_EQ(img.data()[0], 255);
    EXPECT_EQ(img.data()[1], 0);
}

TEST(Image, BlitIsClippedToTheImage) {
    Image dst(4, 4);
    Image src(3, 3, Color(1, 0, 0, 1));
    // The source spans x 2 to 4 and y -1 to 1; clipping leaves x 2 to 3 and y 0 to 1.
    dst.blit(src, 2, -1);
    EXPECT_EQ(dst.get_pixel(2, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(dst.get_pixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(dst.get_pixel(3, 2), Color(0, 0, 0, 0));
    EXPECT_EQ(dst.get_pixel(1, 0), Color(0, 0, 0, 0));
    dst.blit(src, -5, 0);
    dst.blit(src, 10, 10);
    EXPECT_EQ(dst.get_pixel(0, 0), Color(0, 0, 0, 0));
}

TEST(Image, WrongSizedDataAndEmptySizesGiveAnEmptyImage) {
    Image a;
    // A 2 x 2 image needs 16 bytes, so 15 is one short.
    a.set_data(2, 2, std::vector<uint8_t>(15));
    EXPECT_TRUE(a.is_empty());
    EXPECT_TRUE(Image(0, 5).is_empty());
    EXPECT_TRUE(Image(-3, 5).is_empty());
    Image b;
    b.set_data(1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    b.flip_rows();
    EXPECT_EQ(b.data()[0], 5);
}

TEST(Image, PngSavedAndLoadedKeepsEveryPixel) {
    Image img(5, 3);
    // Alpha runs from 255 down to 135, so colours scaled by alpha on the way to disk would show up
    // in the byte comparison.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.set_pixel(x, y, Color::from_rgba8(x * 50, y * 100, 7, 255 - x * 30));
    std::string path = (user_data_dir() / "picture.png").string();
    ASSERT_TRUE(img.save_png(path));
    Image back = Image::load(path);
    ASSERT_EQ(back.get_size(), Vector2i(5, 3));
    EXPECT_EQ(back.data(), img.data());

    auto tex = Texture::load(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->get_size(), Vector2(5, 3));
    EXPECT_EQ(Texture::load(path), tex);  // loaded once, shared
}

// The standard checksum of PNG chunks, so a test can rewrite a header the decoder still accepts.
uint32_t png_crc(const uint8_t* data, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

TEST(Image, AFileDeclaringAHugeSizeIsRefusedBeforeDecoding) {
    const std::string path = (user_data_dir() / "huge.png").string();
    ASSERT_TRUE(Image(4, 2, Color(1, 0, 0, 1)).save_png(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> small((std::istreambuf_iterator<char>(in)), {});
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    // The edits below stay inside these 33.
    ASSERT_GT(small.size(), 33u);
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{20000, 20000}, {Image::MaxSide + 1, 1}, {1, 70000}}) {
        std::vector<uint8_t> bytes = small;
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first: 20000 is 0x4E20, written as 00 00 4E
            // 20. Width starts at byte 16, height at byte 20.
            bytes[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        // The checksum covers the chunk's type and data but not its length, hence 4 + 13 bytes
        // from offset 12.
        const uint32_t crc = png_crc(&bytes[12], 17);
        for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before it is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LogCapture log;
        EXPECT_TRUE(Image::load(path).is_empty()) << w << " x " << h;
        EXPECT_TRUE(
            log.contains(strf("declares %u x %u pixels, more than an image may hold", w, h), LogLevel::ERROR))
            << w << " x " << h;
    }
}

TEST(Image, UnreadableFilesAreLoggedAndGiveNothing) {
    LogCapture log;
    EXPECT_TRUE(Image::load((user_data_dir() / "missing.png").string()).is_empty());
    EXPECT_TRUE(log.contains("[Render] cannot load image"));
    std::string junk = (user_data_dir() / "junk.png").string();
    std::ofstream(junk) << "not a picture";
    EXPECT_TRUE(Image::load(junk).is_empty());
    EXPECT_EQ(Texture::load(junk), nullptr);
    EXPECT_FALSE(Image().save_png((user_data_dir() / "empty.png").string()));
    EXPECT_FALSE(Image(2, 2).save_png((user_data_dir() / "no-such-folder" / "x.png").string()));
    EXPECT_TRUE(log.contains("[Render] cannot save"));
}

// A scene built again (the next battle's skill icons) finds the images its last one let go still
// decoded, unless their file changed meanwhile; what stays decoded is bounded.
TEST(Texture, ImagesLetGoStayDecodedUntilTheirFileChangesOrRoomRunsOut) {
    const std::string path = (user_data_dir() / "kept.png").string();
    ASSERT_TRUE(Image(3, 2, Color(1, 0, 0, 1)).save_png(path));
    // The returned pointer dies with this statement, leaving no user. The id is kept because a
    // freed texture's address could be used again.
    const uint64_t first = Texture::load(path)->get_id();
    std::shared_ptr<Texture> again = Texture::load(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->get_id(), first) << "decoded once, though its first user let go";
    EXPECT_EQ(again->get_image().get_pixel(2, 1), Color(1, 0, 0, 1));
    again.reset();

    ASSERT_TRUE(Image(3, 2, Color(0, 1, 0, 1)).save_png(path));
    // A rewrite soon after the first may get the same timestamp on a coarse file system, so the
    // time is pushed on explicitly.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    std::shared_ptr<Texture> changed = Texture::load(path);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->get_id(), first) << "a file written since is read again";
    EXPECT_EQ(changed->get_image().get_pixel(2, 1), Color(0, 1, 0, 1));

    // Big images past the bound push the oldest out: it is decoded anew, the newest is not.
    constexpr int Side = 1024;
    // Each image decodes to 4 MiB. The division rounds down, so adding two passes the bound by at
    // least one whole image.
    const int count = static_cast<int>(Texture::KeptBytes / (size_t(Side) * Side * 4)) + 2;
    std::vector<uint64_t> ids;
    for (int i = 0; i < count; ++i) {
        const std::string big = (user_data_dir() / ("big" + std::to_string(i) + ".png")).string();
        ASSERT_TRUE(Image(Side, Side, Color(0, 0, 1, 1)).save_png(big));
        ids.push_back(Texture::load(big)->get_id());
    }
    const std::string oldest = (user_data_dir() / "big0.png").string();
    const std::string newest = (user_data_dir() / ("big" + std::to_string(count - 1) + ".png")).string();
    // The newest is checked first, since loading the oldest anew takes room and could push others
    // out.
    EXPECT_EQ(Texture::load(newest)->get_id(), ids.back());
    EXPECT_NE(Texture::load(oldest)->get_id(), ids.front());
}

TEST(Texture, UpdatesAndBlitsMoveTheVersionSoBackendsUploadAgain) {
    auto tex = Texture::from_image(Image(4, 4));
    uint64_t v = tex->get_version();
    Image edited = tex->get_image();
    edited.set_pixel(1, 1, Color(0, 1, 0, 1));
    tex->update(edited);
    EXPECT_GT(tex->get_version(), v);
    EXPECT_EQ(tex->get_image().get_pixel(1, 1), Color(0, 1, 0, 1));
    // Read again so that the blit has to move the version itself, not lean on the update before
    // it.
    v = tex->get_version();
    tex->blit(Image(1, 1, Color(1, 0, 0, 1)), 3, 3);
    EXPECT_GT(tex->get_version(), v);
    EXPECT_EQ(tex->get_image().get_pixel(3, 3), Color(1, 0, 0, 1));
    tex->update(Image(8, 2));
    EXPECT_EQ(tex->get_size(), Vector2(8, 2));
}

TEST(Texture, PastesAreRecordedAsOneRegionUntilABackendHasSentThem) {
    auto tex = Texture::from_image(Image(16, 16));
    // Stands for the version a backend has already uploaded.
    uint64_t sent = tex->get_version();
    tex->clear_changes();
    tex->blit(Image(2, 3), 1, 2);
    tex->blit(Image(4, 4), 14, 14);  // clipped to the texture
    Texture::Region r;
    ASSERT_TRUE(tex->get_changes_since(sent, r));
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    // One box encloses both pastes: x from 1 to 16 and y from 2 to 16, so 15 by 14.
    EXPECT_EQ(r.width, 15);
    EXPECT_EQ(r.height, 14);

    tex->clear_changes();
    EXPECT_FALSE(tex->get_changes_since(sent, r)) << "a holder of an older version needs everything";
    // True with an empty region means up to date, while false means the whole image must be sent.
    ASSERT_TRUE(tex->get_changes_since(tex->get_version(), r));
    EXPECT_EQ(r.width, 0) << "nothing pasted since";

    uint64_t before_update = tex->get_version();
    // The size stays the same, so it is the replacement itself that rules out a partial upload.
    tex->update(Image(16, 16));
    EXPECT_FALSE(tex->get_changes_since(before_update, r)) << "a new image is not a paste";
}

}  // namespace
}  // namespace eng
