// copy_image, paste_clipboard_file, save_image_bytes, read_image and store_image.
#include <gtest/gtest.h>

#include "base64.h"
#include "image_commands.h"
#include "test_support.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::error_of;
using testing::file_names;
using testing::read_file;
using testing::write_file;
using Status = ClipboardFileList::Status;

// The explicit length of 8 is the PNG signature alone; "png body" only follows it so the file has
// content past the signature.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "png body";
const std::string kJpeg = "\xFF\xD8\xFF\xE0jpeg body";
// Ten bytes leave one byte over a multiple of three, so the encoded text ends with two padding
// characters, which SaveImageBytesDecodesStrictBase64 relies on.
const std::string kGif = "GIF89a-gif";  // a length that needs padding in Base64
// The explicit length keeps the embedded NUL bytes, which would otherwise end the literal early.
const std::string kWebp = std::string("RIFF\x10\0\0\0WEBPVP8 body", 19);

// Pads the PNG signature with 'x' up to exactly size bytes, so the content sniffing of store_image
// still accepts it whatever the length.
std::string sized_png(std::size_t size) {
  std::string bytes = kPng;
  bytes.resize(size, 'x');
  return bytes;
}

class ImageCommands : public ::testing::Test {
 protected:
  // The images folder must exist before each test because copy_image does not create it; the
  // store's data folder points at the temporary root so every command writes there.
  void SetUp() override {
    fs::create_directories(images());
    store_.lock()->data_folder() = data();
  }
  fs::path data() const { return root_.path() / "data"; }
  fs::path images() const { return data() / "images"; }
  // Writes the bytes to a file beside the data folder, not inside it, so tests can tell a copy
  // into images from the source file.
  fs::path outside(const std::string& name, std::string_view bytes) const {
    const auto path = root_.path() / "outside" / name;
    write_file(path, bytes);
    return path;
  }
  // The stored file's bytes for a "managed:" answer.
  std::string stored(const CommandResult& result) const {
    // On an error it records a failure and returns an empty string, so the caller's comparison
    // fails without dereferencing an empty result.
    if (!result) {
      ADD_FAILURE() << "an error: " << result.error();
      return {};
    }
    const std::string reference = result->get<std::string>();
    EXPECT_TRUE(reference.starts_with("managed:")) << reference;
    // substr(8) drops the eight characters of "managed:", leaving the file name inside the images
    // folder.
    return read_file(images() / reference.substr(8));
  }
  std::string extension(const CommandResult& result) const {
    const std::string reference = result->get<std::string>();
    // rfind yields npos when there is no dot, and npos + 1 wraps to 0, so a reference without a
    // dot returns whole.
    return reference.substr(reference.rfind('.') + 1);
  }

  testing::TempDir root_;
  Store store_;
  testing::ScriptedImagePicker picker_;
  testing::ScriptedClipboard clipboard_;
};

// store_image chooses the extension from the leading bytes, not from any name, and writes "jpg"
// for JPEG content; six bytes of "GIF87a" alone are enough.
TEST_F(ImageCommands, StoreImageNamesTheFileByItsContent) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kPng, "png"}, {kJpeg, "jpg"}, {kGif, "gif"}, {"GIF87a", "gif"}, {kWebp, "webp"}};
  for (const auto& [bytes, expected] : cases) {
    const auto reference = store_image(data(), bytes);
    ASSERT_TRUE(reference.has_value()) << expected;
    const std::string name = reference->substr(8);
    EXPECT_EQ(name.substr(name.find('.') + 1), expected);
    // Every stored name is 19 characters, a dot and the extension, so "png" gives 23.
    EXPECT_EQ(name.size(), 19 + 1 + expected.size());
    EXPECT_EQ(read_file(images() / name), bytes);
  }
}

// Each input is empty, one byte short of a signature (7 of the 8 PNG bytes, "GIF89" without its
// last letter, an 11-byte RIFF header) or not an image at all.
TEST_F(ImageCommands, StoreImageRefusesUnknownContentAndShortSignatures) {
  for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a", 7), std::string("\xFF\xD8"),
                                   std::string("GIF89"), std::string("RIFF\0\0\0\0WEB", 11), std::string("<html>")}) {
    EXPECT_EQ(store_image(data(), bytes).error(), "Unsupported image format. Use PNG, JPG, GIF or WEBP.");
  }
  // A refused input writes nothing, so the images folder stays empty.
  EXPECT_TRUE(file_names(images()).empty());
}

// With the images folder removed, store_image must create it, and identical bytes stored twice
// still get two distinct names and two files.
TEST_F(ImageCommands, StoreImageCreatesTheImagesFolderAndNeverReusesAName) {
  fs::remove_all(images());
  const auto first = store_image(data(), kPng);
  const auto second = store_image(data(), kPng);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(file_names(images()).size(), 2u);
}

// The cap is inclusive: exactly kMaxImageBytes bytes pass and one more byte fails, with the same
// text from each of the four commands.
TEST_F(ImageCommands, TheSizeCapIsExactlyTenMebibytesForEveryCommand) {
  const std::string largest = sized_png(kMaxImageBytes);
  const std::string too_large = sized_png(kMaxImageBytes + 1);
  EXPECT_TRUE(store_image(data(), largest).has_value());
  EXPECT_EQ(store_image(data(), too_large).error(), "Image exceeds 10 MB");

  const std::string largest_text = base64_encode(largest);
  // 10,485,760 bytes are 3,495,254 groups of three once rounded up, and four characters each gives
  // 13,981,016.
  EXPECT_EQ(largest_text.size(), 13'981'016u);
  EXPECT_EQ(stored(save_image_bytes(store_, largest_text)), largest);
  EXPECT_EQ(save_image_bytes(store_, base64_encode(too_large)).error(), "Image exceeds 10 MB");

  // Compared without EXPECT_EQ, which would print ten mebibytes.
  picker_.answer = outside("largest.png", largest);
  EXPECT_TRUE(stored(copy_image(store_, picker_)) == largest) << "copy_image";
  // The same oversized-limit file chosen in the picker is put on the clipboard, so both paths read
  // identical bytes.
  clipboard_.holds_files({*picker_.answer});
  EXPECT_TRUE(stored(paste_clipboard_file(store_, clipboard_)) == largest) << "paste_clipboard_file";
  // read_image only looks inside the images folder, so the file is written there under a name it
  // accepts.
  write_file(images() / "largest.png", largest);
  const auto read = read_image(store_, "largest.png");
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(*read == json("data:image/png;base64," + largest_text)) << "read_image";

  picker_.answer = outside("big.png", too_large);
  EXPECT_EQ(copy_image(store_, picker_).error(), "Image exceeds 10 MB");
  clipboard_.holds_files({*picker_.answer});
  EXPECT_EQ(paste_clipboard_file(store_, clipboard_).error(), "Image exceeds 10 MB");
  // read_image also applies the cap, to a file already inside the images folder.
  write_file(images() / "big.png", too_large);
  EXPECT_EQ(read_image(store_, "big.png").error(), "Image exceeds 10 MB");
}

// Text longer than 13,981,029 characters is refused by length alone; at exactly that length the
// '!' characters reach the decoder, which refuses them instead.
TEST_F(ImageCommands, SaveImageBytesRefusesOverlongTextBeforeDecoding) {
  EXPECT_EQ(save_image_bytes(store_, std::string(13'981'030, '!')).error(), "Image exceeds 10 MB");
  EXPECT_EQ(save_image_bytes(store_, std::string(13'981'029, '!')).error(), "Clipboard image could not be read");
}

TEST_F(ImageCommands, SaveImageBytesDecodesStrictBase64) {
  // Empty text decodes to zero bytes, so it passes decoding and fails the format check.
  EXPECT_EQ(save_image_bytes(store_, "").error(), "Unsupported image format. Use PNG, JPG, GIF or WEBP.");
  const std::string gif_text = base64_encode(kGif);
  ASSERT_TRUE(gif_text.ends_with("="));
  // Each refused form decodes under a lenient decoder, so these cases show that padding must be
  // present and no line breaks or prefixes are stripped.
  const std::vector<std::string> refused = {
      gif_text.substr(0, gif_text.find('=')),             // padding dropped
      gif_text.substr(0, 8) + "\n" + gif_text.substr(8),  // line break
      "data:image/gif;base64," + gif_text,                // data-URL prefix
  };
  for (const auto& text : refused)
    EXPECT_EQ(save_image_bytes(store_, text).error(), "Clipboard image could not be read");
  const auto jpeg = save_image_bytes(store_, base64_encode(kJpeg));
  // Decoded JPEG bytes are stored under "jpg", the extension store_image chooses by content.
  EXPECT_EQ(stored(jpeg), kJpeg);
  EXPECT_EQ(extension(jpeg), "jpg");
  EXPECT_EQ(extension(save_image_bytes(store_, gif_text)), "gif");
}

TEST_F(ImageCommands, SaveImageBytesNeedsAFolder) {
  // A default-constructed Store has no data folder, and the command refuses before decoding
  // anything.
  Store empty;
  EXPECT_EQ(save_image_bytes(empty, base64_encode(kPng)).error(), "Choose a data folder first");
}

TEST_F(ImageCommands, CopyImageWithoutAFolderShowsNoDialog) {
  Store empty;
  picker_.answer = outside("a.png", kPng);
  EXPECT_EQ(copy_image(empty, picker_).error(), "Choose a data folder first");
  // The folder check comes first: the picker's filters stay empty, so no dialog was offered.
  EXPECT_TRUE(picker_.filters.empty());
}

TEST_F(ImageCommands, CopyImageCancelledAnswersNullAfterOfferingTheImagesFilter) {
  // With no answer scripted the picker acts as cancelled, and copy_image answers JSON null rather
  // than an error.
  EXPECT_EQ(*copy_image(store_, picker_), json(nullptr));
  ASSERT_EQ(picker_.filters.size(), 1u);
  EXPECT_EQ(picker_.filters[0].name, "Images");
  EXPECT_EQ(picker_.filters[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg", "gif", "webp"}));
}

// Unlike store_image, copy_image does not sniff the bytes; it keeps the chosen file's own
// extension lower-cased, so "JPEG" becomes "jpeg", not "jpg", and a GIF named .png stays png.
TEST_F(ImageCommands, CopyImageKeepsTheBytesAndTheLowerCasedExtension) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {{"photo.JPEG", kJpeg, "jpeg"},
                                                                                {"Photo.Jpg", kJpeg, "jpg"},
                                                                                {"really-a-gif.png", kGif, "png"},
                                                                                {"x.webp", "not sniffed", "webp"}};
  for (const auto& [name, bytes, expected] : cases) {
    picker_.answer = outside(name, bytes);
    const auto result = copy_image(store_, picker_);
    EXPECT_EQ(stored(result), bytes) << name;
    EXPECT_EQ(extension(result), expected) << name;
  }
}

TEST_F(ImageCommands, CopyImageRefusesOtherExtensionsMissingFilesAndAMissingImagesFolder) {
  // ".png" has no text before the dot and "x.png.txt" ends in txt, so only the last extension of a
  // real stem counts.
  for (const char* name : {"x.bmp", "noextension", ".png", "x.png.txt"}) {
    picker_.answer = outside(name, kPng);
    EXPECT_EQ(copy_image(store_, picker_).error(), "Unsupported image format") << name;
  }
  picker_.answer = root_.path() / "missing.png";
  // A missing source file surfaces the operating system's message as the error text.
  EXPECT_EQ(copy_image(store_, picker_).error(), "No such file or directory (os error 2)");
  // With the images folder gone, copy_image fails with the OS error and, unlike store_image, does
  // not create the folder.
  fs::remove_all(images());
  picker_.answer = outside("a.png", kPng);
  EXPECT_EQ(copy_image(store_, picker_).error(), "No such file or directory (os error 2)");
  EXPECT_FALSE(fs::exists(images()));
}

TEST_F(ImageCommands, PasteWithoutFilesAnswersNull) {
  // A clipboard without a file list answers null after a single read, with no retry; an empty list
  // also answers null.
  clipboard_.reads = {ClipboardFileList{Status::no_file_list, {}}};
  EXPECT_EQ(*paste_clipboard_file(store_, clipboard_), json(nullptr));
  EXPECT_EQ(clipboard_.calls, 1);
  clipboard_.holds_files({});
  EXPECT_EQ(*paste_clipboard_file(store_, clipboard_), json(nullptr));
}

// paste_clipboard_file sniffs the content like store_image, so a GIF named .png is stored as gif,
// unlike copy_image.
TEST_F(ImageCommands, PasteStoresOneFileByItsContent) {
  clipboard_.holds_files({outside("really-a-gif.png", kGif)});
  const auto result = paste_clipboard_file(store_, clipboard_);
  EXPECT_EQ(stored(result), kGif);
  EXPECT_EQ(extension(result), "gif");
}

// Two files are refused by count, and a .txt name is refused by its extension even though the
// bytes are a PNG; none of these cases store a file.
TEST_F(ImageCommands, PasteRefusesTwoFilesAndNonImageNames) {
  clipboard_.holds_files({outside("a.png", kPng), outside("b.png", kPng)});
  EXPECT_EQ(paste_clipboard_file(store_, clipboard_).error(), "Copy a single image file");
  clipboard_.holds_files({outside("notes.txt", kPng)});
  EXPECT_EQ(paste_clipboard_file(store_, clipboard_).error(), "The copied file is not a PNG, JPG, GIF or WEBP image");
  clipboard_.holds_files({root_.path() / "gone.png"});
  EXPECT_EQ(paste_clipboard_file(store_, clipboard_).error(), "No such file or directory (os error 2)");
  EXPECT_TRUE(file_names(images()).empty());
}

// With no folder set, the name check still answers first; the folder error appears only once the
// copied file has an accepted name.
TEST_F(ImageCommands, PasteChecksTheClipboardAndTheFileBeforeTheFolder) {
  Store empty;
  clipboard_.holds_files({outside("notes.txt", kPng)});
  EXPECT_EQ(paste_clipboard_file(empty, clipboard_).error(), "The copied file is not a PNG, JPG, GIF or WEBP image");
  clipboard_.holds_files({outside("a.png", kPng)});
  EXPECT_EQ(paste_clipboard_file(empty, clipboard_).error(), "Choose a data folder first");
}

// With only busy answers the command reads five times and then gives up, having waited at least
// 150 ms in total across the attempts.
TEST_F(ImageCommands, PasteTriesABusyClipboardFiveTimes) {
  clipboard_.reads = {ClipboardFileList{Status::busy, {}}};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(paste_clipboard_file(store_, clipboard_).error(), "The clipboard is busy. Try again.");
  EXPECT_EQ(clipboard_.calls, 5);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

  const ClipboardFileList busy{Status::busy, {}};
  clipboard_.calls = 0;
  // Four busy reads followed by a file list succeed on the fifth and last attempt.
  clipboard_.reads = {busy, busy, busy, busy, ClipboardFileList{Status::files, {outside("a.png", kPng)}}};
  EXPECT_EQ(stored(paste_clipboard_file(store_, clipboard_)), kPng);
  EXPECT_EQ(clipboard_.calls, 5);
}

// The MIME type follows the extension, and both "jpg" and "jpeg" map to image/jpeg.
TEST_F(ImageCommands, ReadImageAnswersADataUrl) {
  write_file(images() / "1.png", kPng);
  write_file(images() / "2.jpeg", kJpeg);
  write_file(images() / "3.jpg", kJpeg);
  write_file(images() / "4.webp", kWebp);
  write_file(images() / "5.gif", kGif);
  EXPECT_EQ(*read_image(store_, "1.png"), json("data:image/png;base64," + base64_encode(kPng)));
  EXPECT_EQ(*read_image(store_, "2.jpeg"), json("data:image/jpeg;base64," + base64_encode(kJpeg)));
  EXPECT_EQ(*read_image(store_, "3.jpg"), json("data:image/jpeg;base64," + base64_encode(kJpeg)));
  EXPECT_EQ(*read_image(store_, "4.webp"), json("data:image/webp;base64," + base64_encode(kWebp)));
  EXPECT_EQ(*read_image(store_, "5.gif"), json("data:image/gif;base64," + base64_encode(kGif)));
}

// A device never ends and a FIFO waits for a writer: each is refused on its open descriptor.
TEST_F(ImageCommands, SpecialFilesAreRefusedByEveryCommandThatReadsAFile) {
  // Each kind is made both at a managed name and at a path outside, then removed at the end of the
  // pass so the next kind can be made at the same paths.
  for (const auto& special : testing::special_files()) {
    const fs::path chosen = root_.path() / "outside" / "special.png";
    special.make(images() / "special.png");
    special.make(chosen);
    EXPECT_EQ(error_of(read_image(store_, "special.png")), special.error) << special.kind;
    picker_.answer = chosen;
    EXPECT_EQ(error_of(copy_image(store_, picker_)), special.error) << special.kind;
    clipboard_.holds_files({chosen});
    EXPECT_EQ(error_of(paste_clipboard_file(store_, clipboard_)), special.error) << special.kind;
    fs::remove_all(images() / "special.png");
    fs::remove_all(chosen);
  }
  // No command copied any of the special files into the images folder.
  EXPECT_EQ(file_names(images()), std::vector<std::string>{});
}

TEST_F(ImageCommands, ReadImageRefusesUnsafeNamesAndUnknownTypes) {
  write_file(data() / "secret.png", kPng);
  // Parent references, a drive prefix, either separator and the empty name are refused before any
  // file access, although secret.png exists one level above the images folder.
  for (const char* name : {"../secret.png", "..", "c:secret.png", "a/b.png", "a\\b.png", ""}) {
    EXPECT_EQ(read_image(store_, name).error(), "Invalid managed filename") << name;
  }
  // The system would end the name at the NUL and serve "trunc".
  write_file(images() / "trunc", kPng);
  for (const std::string& name :
       {std::string("trunc\0.png", 10), std::string("trunc\x01.png"), std::string("trunc\r.png")}) {
    EXPECT_EQ(read_image(store_, name).error(), "Invalid managed filename") << name;
  }
  // The extension check is case-sensitive: "1.PNG" is refused although the file exists, while
  // copy_image lower-cases the extension.
  write_file(images() / "1.PNG", kPng);
  write_file(images() / "png", kPng);
  write_file(images() / "1.bmp", kPng);
  for (const char* name : {"1.PNG", "1.bmp"}) EXPECT_EQ(read_image(store_, name).error(), "Unsupported image");
  // Without a dot the whole name is the type.
  EXPECT_EQ(*read_image(store_, "png"), json("data:image/png;base64," + base64_encode(kPng)));
  EXPECT_EQ(read_image(store_, "9.png").error(), "No such file or directory (os error 2)");
  Store empty;
  EXPECT_EQ(read_image(empty, "1.png").error(), "Choose a data folder first");
  // The name is checked before the folder: without a folder a bad name still gets "Invalid managed
  // filename", and a good one gets the folder error.
  EXPECT_EQ(read_image(empty, "../x").error(), "Invalid managed filename");
}

}  // namespace
}  // namespace corvanel
