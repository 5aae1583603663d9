/*
 * Runs one command line: parses the arguments, answers --version and --help, then creates and
 * configures the requested control. A batch is handed to runBatch; otherwise the data is read from
 * the argument, a file or standard input and one symbol is painted and written. Errors in the
 * first stage are usage errors with exit status 2, while any exception from reading, painting or
 * writing ends with status 1; each is printed as one line prefixed "quenzo: ".
 */
#include "cli/Cli.h"
#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/DataFile.h"
#include "cli/Help.h"
#include "cli/OutputFile.h"

#include "quenzo/Render.h"
#include "quenzo/frame/Exception.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>

#include <unistd.h>

namespace quenzo::cli {

namespace {

void render(TSymbolControl& control, OutputFormat format, const std::string& path, const RenderOptions& options)
{
    // Standard output is written directly, and flushing here turns a buffered write failure into
    // an Exception rather than a silent loss.
    if (path == "-") {
        writeOutput(control, format, options, stdout, "standard output");
        if (std::fflush(stdout) != 0)
            throw Exception("Cannot write standard output: write error");
        return;
    }
    // Created first, so that an output that cannot be written fails before any painting.
    OutputFile output(path);
    writeOutput(control, format, options, output.file(), path);
    output.commit();
}

} // namespace

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Request request;
    std::unique_ptr<TSymbolControl> control;
    try {
        request = parseArguments(args);
        if (request.version) {
            out << "quenzo " << QUENZO_VERSION << '\n';
            return 0;
        }
        if (request.help) {
            if (request.control)
                printControlHelp(*request.control, out);
            else
                printUsage(out);
            return 0;
        }
        control = createControl(*request.control);
        try {
            configureControl(*control, request.control->name, request.options);
        } catch (const Exception& e) {
            // A property value the control rejects is reported as a usage error, so it exits with
            // 2 rather than 1.
            throw UsageError{e.what()};
        }
        if (request.batch) {
            // The control served only to check the control name and options, so a bad option stops
            // the batch with status 2 before any line is read.
            control.reset();
            // The progress bar only where a person watches: the program's own
            // error stream on a terminal.
            const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
            return runBatch(request, err, terminal);
        }
    } catch (const UsageError& e) {
        err << "quenzo: " << e.message << '\n';
        return 2;
    }

    try {
        if (request.data || request.dataFile) {
            const std::string& source = request.data ? *request.data : *request.dataFile;
            // "-" reads standard input for either option; otherwise --data is used as given and
            // --data-file names the file to read.
            control->setText(source == "-" ? readStandardInput() : request.data ? source : readDataFile(source));
        }
        // Failures from here on are caught below and give status 1.
        render(*control, *request.format, *request.output, request.options);
        if (request.verbose)
            err << "quenzo: " << describeOutput(*control, request.options) << '\n';
    } catch (const std::exception& e) {
        err << "quenzo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quenzo::cli
