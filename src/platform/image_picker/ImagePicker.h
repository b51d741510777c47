#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace fizzmere::platform {

/// The phone's picture picker, played by this process. It copies the chosen file to the output name in the cache
/// folder, so that the original is never written, and hands over the copy's path. Main thread only.
///
/// Tests and the driver queue what the player picks. With nothing queued it picks the file named by the setting
/// IMAGE_PICKER_FILE, or else the sample picture that the game ships.
class ImagePicker
{
public:
    static ImagePicker& Instance();

    /// Shows the picker; its answer can be taken from the next frame on. A picker that is open already stays so.
    void Open(const std::string& title, const std::string& outputFileName);
    bool IsOpen() const { return open.has_value(); }

    /// Once the player has chosen: the copy's path, or none for a cancel or a file that could not be copied.
    struct Answer
    {
        std::optional<std::filesystem::path> file;
    };
    std::optional<Answer> TakeAnswer();

    /// The player's next choice: a file, or none for a cancel.
    void QueueAnswer(std::optional<std::filesystem::path> file);
    void ClearAnswers() { queued.clear(); }

private:
    struct Request
    {
        std::string outputFileName;
        int framesLeft = 1;
    };

    Answer Pick(const std::string& outputFileName);
    static std::filesystem::path DefaultFile();

    std::optional<Request> open;
    std::deque<std::optional<std::filesystem::path>> queued;
};

} // namespace fizzmere::platform
