/*
 * Plays a form-upload store in memory: a POST to the folder itself goes to Accept, and a GET below
 * it looks up a stored file. Accept first uses up a queued fault, if there is one, and only then
 * checks and stores the form. The mutex guards the faults, uploads, objects and counter together.
 */
#include "tests/support/StandInObjectStore.h"

namespace fizzmere {

LoopbackServer::Reply StandInObjectStore::Serve(const LoopbackServer::Request& request)
{
    if (request.method == "POST" && request.path == Folder)
        return Accept(request);

    // Locked only after the POST branch, because Accept takes the same non-recursive mutex.
    const std::lock_guard lock(mutex);
    // The key is whatever follows Folder in the path. A path shorter than Folder would make substr
    // throw.
    const auto object = objects.find(request.path.substr(Folder.size()));
    if (request.method != "GET" || object == objects.end())
        return {.status = 404};
    return {.body = object->second, .headers = {{"Content-Type", "image/png"}}};
}

LoopbackServer::Reply StandInObjectStore::Accept(const LoopbackServer::Request& request)
{
    const std::lock_guard lock(mutex);
    // Counted before any refusal, so UploadRequests can exceed the size of Uploads.
    ++uploadRequests;
    if (!faults.empty())
    {
        // One fault answers one request, in queue order, before the form is looked at; nothing is
        // stored then.
        const Fault fault = faults.front();
        faults.pop_front();
        switch (fault)
        {
        case Fault::AccessDenied:
            return {.body = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                            "<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>",
                    .headers = {{"Content-Type", "application/xml"}}};
        case Fault::Http403: return {.status = 403};
        case Fault::NotXml:
            return {.body = "<html>Please sign in to this network", .headers = {{"Content-Type", "text/html"}}};
        }
    }

    Upload upload;
    for (const HttpForm::Part& part : request.parts)
    {
        upload.fieldNames.push_back(part.name);
        if (part.fileName)
        {
            upload.fileName = *part.fileName;
            upload.contentType = part.contentType;
            upload.file = part.content;
        }
        else
            upload.fields[part.name] = part.content;
    }
    // A missing "key" field reads as an empty string, which fails the prefix check below.
    const std::string key = upload.fields["key"];
    const bool issued = key.starts_with(KeyPrefix);
    const bool fileLast =
        !request.parts.empty() && request.parts.back().name == "file" && request.parts.back().fileName;
    if (!issued || !fileLast || key.find("..") != std::string::npos)
        return {.status = 400,
                .body = "<Error><Code>InvalidArgument</Code><Message>Bad form</Message></Error>",
                .headers = {{"Content-Type", "application/xml"}}};

    // The file is copied here before the upload is moved away. A repeated key replaces the object,
    // while both uploads stay listed.
    objects[key] = upload.file;
    uploads.push_back(std::move(upload));
    return {.status = 204};
}

void StandInObjectStore::FailNextUpload(Fault fault)
{
    const std::lock_guard lock(mutex);
    faults.push_back(fault);
}

std::vector<StandInObjectStore::Upload> StandInObjectStore::Uploads() const
{
    const std::lock_guard lock(mutex);
    return uploads;
}

int StandInObjectStore::UploadRequests() const
{
    const std::lock_guard lock(mutex);
    return uploadRequests;
}

} // namespace fizzmere
