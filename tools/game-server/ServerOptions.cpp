/*
 * Turns the argument list into a ServerOptions value in one pass from left to right. parse checks
 * each name before it takes the next argument as its value, then hands the pair to applyOption,
 * which calls parsePort or parseFault where the text needs decoding. The first bad argument ends
 * the pass with a message and a null result, so a caller gets a full set of options or none. A
 * repeated option overwrites the earlier value, except --fault, which adds to a list.
 */
#include "ServerOptions.h"

#include "ServerKey.h"

namespace gameserver {

namespace {

// The digit and length checks come first so that std::stoi can neither throw nor overflow: "99999"
// converts and is then refused by the range test, "00080" gives 80, and "-1" never reaches the
// conversion.
bool parsePort(const std::string& text, int& port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(text);
    return port <= 65535;
}

// Splits at the first '=', so "check.php=delay:500" gives the endpoint "check.php" and the spec
// "delay:500"; any later '=' stays in the spec. The endpoint name is only checked for being
// present.
bool parseFault(const std::string& text, ServerOptions& options)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    const std::optional<Fault> fault = Fault::parse(text.substr(equals + 1));
    if (!fault) {
        return false;
    }
    options.faults.emplace_back(text.substr(0, equals), *fault);
    return true;
}

bool applyOption(const std::string& name, const std::string& value, ServerOptions& options)
{
    if (name == "--host") {
        options.host = value;
        return !value.empty();
    }
    if (name == "--port") {
        return parsePort(value, options.port);
    }
    if (name == "--database") {
        options.databasePath = value;
        return !value.empty();
    }
    if (name == "--maps") {
        options.mapsFolder = value;
        return !value.empty();
    }
    if (name == "--key-file") {
        options.keyFile = value;
        return !value.empty();
    }
    if (name == "--fault") {
        return parseFault(value, options);
    }
    return false;
}

// Must list the same names as applyOption: one missing here is reported as unknown, one missing
// there has every value called malformed.
bool isOptionWithValue(const std::string& name)
{
    return name == "--host" || name == "--port" || name == "--database" || name == "--maps" || name == "--key-file" ||
           name == "--fault";
}

}  // namespace

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    ServerOptions options;
    options.mapsFolder = defaultMapsFolder();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help does not end the pass, so a bad argument after it still gives an error.
        if (name == "--help" || name == "-h") {
            options.showHelp = true;
            continue;
        }
        if (name == "--key") {
            error = std::string("--key: the key is not taken on the command line; use --key-file or ") +
                    ServerKey::environmentVariable;
            return std::nullopt;
        }
        if (!isOptionWithValue(name)) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            error = name + ": a value is missing";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--maps --help" sets the folder to
        // "--help" and shows no help.
        const std::string& value = arguments[++i];
        if (!applyOption(name, value, options)) {
            error = name + ": malformed value \"" + value + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerOptions::defaultMapsFolder()
{
    return QF_DEFAULT_MAPS_DIR;
}

// The defaults shown for host, port and database are typed in by hand and must follow the
// initializers in ServerOptions.
std::string ServerOptions::usage()
{
    return "usage: qf-game-server [options]\n"
           "  --host ADDRESS        address to listen on (127.0.0.1)\n"
           "  --port PORT           port to listen on; 0 picks a free one (0)\n"
           "                        the port is printed as \"listening on PORT\"\n"
           "  --database FILE       the server's state (qf-game-server.sqlite)\n"
           "  --maps FOLDER         level maps to serve, files named by level number\n"
           "                        (" + defaultMapsFolder() + ")\n"
           "  --key-file FILE       serverDataKey as 32 hex digits; else the environment\n"
           "                        variable " + std::string(ServerKey::environmentVariable) +
           ", else the build's key\n"
           "  --fault ENDPOINT=SPEC make one endpoint misbehave; SPEC is a comma-separated\n"
           "                        list of delay:MS, status:CODE, undecodable, no-answer,\n"
           "                        lose-answer (applied, then the answer is dropped)\n"
           "                        (for example --fault check.php=delay:500,status:503)\n"
           "  --help                this text\n";
}

}  // namespace gameserver
