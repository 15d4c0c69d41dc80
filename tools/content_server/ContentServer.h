#pragma once
// Serves a folder on 127.0.0.1 in two steps per file: GET base + "/" + path
// answers {"Url": "http://127.0.0.1:PORT/files/path"}, and GET of that
// address answers the bytes. Paths that leave the root are refused.
#include "ServerOptions.h"

#include <httplib.h>

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace content_server {

class ContentServer {
public:
    static constexpr const char* kFileRoute = "/files";

    explicit ContentServer(ServerOptions options);

    // Binds the port (0: a free one); the bound port, or nullopt.
    std::optional<int> Bind();
    // Serves until the process ends.
    bool Listen();

private:
    void AnswerRemoteConfig(const httplib::Request& request, httplib::Response& response);
    void AnswerAddress(const httplib::Request& request, httplib::Response& response);
    void AnswerFile(const httplib::Request& request, httplib::Response& response);
    // The file under the root for a request path, or nullopt when it would leave the root.
    std::optional<std::filesystem::path> Resolve(const std::string& relative) const;
    bool FaultsApply(const std::string& relative) const;
    // Which answer of this kind this is for the file, from 0.
    int Count(std::map<std::string, int>& counts, const std::string& relative);
    void Record(const char* kind, const std::string& relative, const std::string& answer,
                const httplib::Request& request);

    ServerOptions options_;
    std::filesystem::path canonicalRoot_;
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, int> addressCounts_;
    std::map<std::string, int> fileCounts_;
    std::ofstream log_;
    std::optional<std::string> postedRemoteConfig_;
};

} // namespace content_server
