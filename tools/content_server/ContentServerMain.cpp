// content-server --root DIR --port N [faults]: see ServerOptions.h.
#include "ContentServer.h"

#include <cstdio>

// Exits with 2 for a bad command line and 1 when binding or listening fails.
int main(int argc, char** argv)
{
    using content_server::ServerOptions;
    std::string error;
    auto options = ServerOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "content-server: %s\n%s", error.c_str(), ServerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }
    std::string base = options->base;
    content_server::ContentServer server(*options);
    auto port = server.Bind();
    if (!port) {
        std::fprintf(stderr, "content-server: cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    // Tests read this line to learn the port.
    std::printf("content-server: listening on http://127.0.0.1:%d%s\n", *port, base.c_str());
    // Listen blocks and a piped stdout is buffered, so without this flush a waiting reader would
    // not see the port.
    std::fflush(stdout);
    return server.Listen() ? 0 : 1;
}
