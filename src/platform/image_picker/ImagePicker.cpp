/*
 * Holds at most one open request and a queue of choices. Open records the request, and the caller
 * then polls TakeAnswer until it gives an answer, which closes the picker and copies the chosen
 * file into the cache folder.
 */
#include "platform/image_picker/ImagePicker.h"

#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

namespace fizzmere::platform {

ImagePicker& ImagePicker::Instance()
{
    static ImagePicker picker;
    return picker;
}

void ImagePicker::Open(const std::string&, const std::string& outputFileName)
{
    if (!open)
        open = Request{outputFileName};
}

std::optional<ImagePicker::Answer> ImagePicker::TakeAnswer()
{
    // A real picker answers on a later frame, never inside the call that opened it.
    if (!open || open->framesLeft-- > 0)
        return std::nullopt;
    // Copied out first, because the reset destroys the request that holds it.
    const std::string outputFileName = open->outputFileName;
    open.reset();
    return Pick(outputFileName);
}

void ImagePicker::QueueAnswer(std::optional<std::filesystem::path> file)
{
    queued.push_back(std::move(file));
}

ImagePicker::Answer ImagePicker::Pick(const std::string& outputFileName)
{
    std::optional<std::filesystem::path> chosen = DefaultFile();
    // A queued choice goes before the default file even when it is empty, which is how a cancel is
    // played.
    if (!queued.empty())
    {
        chosen = std::move(queued.front());
        queued.pop_front();
    }
    if (!chosen)
        return {};

    // Only the name of the output counts, so that it cannot lead out of the cache folder.
    const std::filesystem::path copy = Folders::Cache() / std::filesystem::path(outputFileName).filename();
    try
    {
        Files::Write(copy, Files::ReadBytes(*chosen));
    }
    catch (const std::exception& error)
    {
        // A failed copy is logged and then looks to the caller just like a cancel.
        EngineLog::Warning(std::string("The picture picker could not copy the file: ") + error.what());
        return {};
    }
    return {copy};
}

std::filesystem::path ImagePicker::DefaultFile()
{
    const std::string chosen = Settings::Get("IMAGE_PICKER_FILE");
    return chosen.empty() ? Folders::Installation() / "assets" / "UserSupport" / "SamplePicture.png"
                          : std::filesystem::path(chosen);
}

} // namespace fizzmere::platform
