#pragma once

#include "core/json/JsonTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StandInUserSupport.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {

/// The object store that takes the support pictures, served by the stand-in backend under the folder of the support
/// team's upload forms. It takes a multipart form whose file comes last and whose key begins with an issued key,
/// keeps the file, answers 204 with an empty body and serves the file back by GET under its key.
class StandInObjectStore
{
public:
    static constexpr std::string_view Folder = StandInUserSupport::uploadPath;

    /// The issued keys all begin so.
    static constexpr std::string_view KeyPrefix = "user-support/";

    /// The ways the store can refuse one upload, for tests.
    enum class Fault
    {
        /// 200 with an XML "AccessDenied" error.
        AccessDenied,
        Http403,
        /// 200 with a body that is not XML.
        NotXml,
    };

    /// Handles every request under Folder.
    LoopbackServer::Reply Serve(const LoopbackServer::Request& request);

    /// The next upload fails so; they queue up.
    void FailNextUpload(Fault fault);

    struct Upload
    {
        /// The names of the form's parts, in order.
        std::vector<std::string> fieldNames;
        std::map<std::string, std::string> fields;
        std::string fileName;
        std::string contentType;
        std::string file;
    };

    /// The accepted uploads, in order.
    std::vector<Upload> Uploads() const;

    /// Every upload request received, accepted or not.
    int UploadRequests() const;

private:
    LoopbackServer::Reply Accept(const LoopbackServer::Request& request);

    mutable std::mutex mutex;
    std::deque<Fault> faults;
    std::vector<Upload> uploads;
    std::map<std::string, std::string> objects;
    int uploadRequests = 0;
};

} // namespace fizzmere
