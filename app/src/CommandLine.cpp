/*
 * Turns the argument list into a StartRequest, without printing or leaving the program; answer()
 * does the printing and gives the status for the caller to leave with. readCommandLine settles a
 * parse error first, then help, then version, and looks at the directory last, so "--help
 * nosuchdir" still prints the help. Failures come back as UsageError requests made by usageError,
 * not as exceptions: the file system calls here take an error_code.
 */
#include "wendrix/app/CommandLine.h"

#include "info/ProgramInfo.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace wendrix::app {
namespace {

StartRequest usageError(const QString& why) {
    return {StartRequest::Kind::UsageError,
            "wendrix: " + why + "\nTry 'wendrix --help' for more information.\n",
            {}};
}

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Wendrix updates many web pages at once: in one directory, and if asked in its "
        "sub-directories, it replaces a search text by a replacement text in every *.htm "
        "and *.html page.\nwendrix-cli does the same in a terminal.");
    parser.addPositionalArgument(
        "directory", "The directory to start in (default: the working directory).", "[directory]");
}

// Started in a directory since removed, the process can reach nothing by a relative path.
StartRequest noWorkingDirectory() {
    return usageError("the working directory no longer exists: name the directory by its "
                      "absolute path");
}

// On failure current_path(error) returns an empty path and sets error; either one counts as gone.
bool workingDirectoryGone() {
    std::error_code error;
    return std::filesystem::current_path(error).empty() || error;
}

// The directory as the process would see it had it been started there.
StartRequest startIn(const QString& given) {
    // The path takes the bytes of the file name encoding, while the messages below keep the text
    // as given.
    const std::filesystem::path path(QFile::encodeName(given).toStdString());
    if (path.is_relative() && workingDirectoryGone())
        return noWorkingDirectory();
    std::error_code error;
    // This overload gives false for a missing path or a failed lookup too, so those end here as
    // well as plain files.
    if (!std::filesystem::is_directory(path, error))
        return usageError("not a directory: " + given);
    // Links and dot-dot parts are resolved here: "site/../docs" given in /home/me becomes
    // /home/me/docs if no link is involved. This needs an existing path.
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error)
        return usageError("cannot use the directory " + given + ": " +
                          QString::fromStdString(error.message()));
    return {StartRequest::Kind::Open, {}, resolved.string()};
}

} // namespace

StartRequest readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // parse() only reports; process() would itself print the error, help or version text and end
    // the program, leaving no request to return.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help))
        return {StartRequest::Kind::Print, parser.helpText(), {}};
    if (parser.isSet(version))
        return {
            StartRequest::Kind::Print, "wendrix " + QString::fromUtf8(programVersion) + "\n", {}};
    const QStringList directories = parser.positionalArguments();
    if (directories.size() > 1)
        return usageError("only one directory can be given");
    if (directories.isEmpty()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error)
            return noWorkingDirectory();
        return {StartRequest::Kind::Open, {}, current.string()};
    }
    return startIn(directories.front());
}

int answer(const StartRequest& request) {
    const bool error = request.kind == StartRequest::Kind::UsageError;
    // The converted bytes are a temporary that lives until fputs returns, so the pointer must not
    // be kept beyond this statement.
    std::fputs(request.text.toLocal8Bit().constData(), error ? stderr : stdout);
    return error ? usageErrorStatus : 0;
}

} // namespace wendrix::app
