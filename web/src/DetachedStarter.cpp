/*
 * Starts a program that runs on independently of this one. DetachedStarter::start turns the
 * command line and address into arguments, and startDetached resolves the first to a program path
 * and launches it with the others. Failures found in startDetached are thrown as BrowserError with
 * errorFileNotFound.
 */
#include "wendrix/web/DetachedStarter.h"

#include "wendrix/web/BrowserError.h"
#include "wendrix/web/CommandLine.h"
#include "wendrix/web/ProgramPath.h"

#include "wendrix/text/Text.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace wendrix::web {
namespace {

BrowserError cannotStart(const std::string& program, const std::string& why) {
    return BrowserError(errorFileNotFound, "Cannot start " + program + ": " + why);
}

// The program changes LANGUAGE to switch its own texts; a program it starts speaks the
// user's language, as it would have from the desktop.
QProcessEnvironment usersEnvironment() {
    // This is a copy, so the edits below leave the running program's own environment alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const std::optional<std::string> language = text::usersLanguageVariable())
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromStdString(*language));
    else
        environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

} // namespace

void startDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty())
        throw BrowserError(errorFileNotFound, "No program to start");
    const std::optional<std::string> program = findProgram(arguments.front());
    if (!program)
        throw cannotStart(arguments.front(), "no such program");

    // The arguments go over as a list with no shell between, so one that contains spaces stays one
    // argument.
    QStringList rest;
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument)
        rest.append(QString::fromStdString(*argument));
    QProcess process;
    process.setProgram(QString::fromStdString(*program));
    process.setArguments(rest);
    process.setProcessEnvironment(usersEnvironment());
    // With null devices the started program neither reads from nor writes to this program's
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Success means only that the process was launched; how it ends later is not seen here.
    if (!process.startDetached())
        throw cannotStart(*program, process.errorString().toStdString());
}

void DetachedStarter::start(std::string_view commandLine, std::string_view address) {
    startDetached(commandArguments(commandLine, address));
}

} // namespace wendrix::web
