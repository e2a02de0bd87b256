// A save writes what changed: a small change costs little however large the file, and what is written whole is compact.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "bench/program_cost.h"
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

using test::SharedViewer;

/// What "within 64 MiB of" allows, in the megabytes that memory is measured in.
constexpr double kLeeway = 64 * 1.048576;

// The steps follow the file in the order given, so an --eval must come before the --save that is
// to keep its result. With no steps the command gives the cost of opening alone, the baseline for
// the memory comparisons.
std::vector<std::string> BatchCommand(const std::string& file, const std::vector<std::string>& steps) {
    std::vector<std::string> command{test::BuildPath("bin/folivo"), "--batch", file};
    command.insert(command.end(), steps.begin(), steps.end());
    return command;
}

test::Form Fields(int count) {
    test::Form form;
    for (int i = 0; i < count; ++i) form.Text("f" + std::to_string(i));
    return form;
}

// Relies on the names that Fields gives. For a count of 2 it sets f0 to "Value 0" and f1 to "Value
// 1".
std::string FillScript(int count) {
    return "for (var i = 0; i < " + std::to_string(count) + "; ++i) getField('f' + i).value = 'Value ' + i;";
}

/// The form with object streams, as most producers write them.
std::string Packed(const test::Form& form, const std::string& name) {
    const std::string plain = SharedViewer().Write(name + ".plain", form.Bytes());
    const std::string packed = SharedViewer().folder() / name;
    // CostOf serves here for its check: it throws if qpdf fails, and the measurements are dropped.
    CostOf({"qpdf", "--object-streams=generate", plain, packed});
    return packed;
}

/// A 500-field form that carries an attachment of 192 MiB, as scanned forms carry their images, written to disk.
const std::string& LargeFile() {
    // Made on the first call and then shared by the comparisons that need it. Some of them save
    // over this path, so a later run opens the file with the earlier changes in it.
    static const std::string path = [] {
        std::string data(size_t{192} << 20, '\0');
        // Random bytes hardly compress, so the file keeps its size, and the fixed seed gives the
        // same bytes in every run. The length is a multiple of 8, so the loop fills it to the end.
        std::mt19937_64 random{7};
        for (size_t at = 0; at + 8 <= data.size(); at += 8) {
            const uint64_t word = random();
            std::memcpy(data.data() + at, &word, 8);
        }
        const std::string written = SharedViewer().Write(
            "large.pdf", Fields(500).Stream(90, "", data).CatalogEntries("/Attached 90 0 R").Bytes());
        // What the viewer writes to the file later is then not waiting behind these.
        sync();
        return written;
    }();
    return path;
}

// With the leeway added to the second side, a limit of 1 bounds the difference in memory and not
// its factor.
const Comparison kLargeOpen{"open a form of 192 MiB, against a one-field form's and 64 MiB (MB)", 1, [] {
                                const std::string small = SharedViewer().Write("one.pdf", Fields(1).Bytes());
                                return Versus{CostOf(BatchCommand(LargeFile(), {})).megabytes,
                                              CostOf(BatchCommand(small, {})).megabytes + kLeeway};
                            }};

const Comparison kLargeSaveTime{"save one change over a file of 192 MiB, against cp of it (ms)", 0.1, [] {
                                    const std::string& path = LargeFile();
                                    // Opening and changing the document come before the stopwatch,
                                    // which covers the save alone. A limit of 0.1 allows 20 ms
                                    // where cp takes 200 ms.
                                    test::Doc doc = SharedViewer().OpenFile(path);
                                    doc.Eval("getField('f0').value = 'changed'");
                                    Stopwatch saving;
                                    saving.Time([&] { ModelDocSave(doc.model(), path); });
                                    doc.Close();
                                    const double copying = CostOf({"cp", path, path + ".copy"}).milliseconds;
                                    // Removed so that the next repetition's cp creates its target
                                    // anew and large copies don't stay on the disk.
                                    std::filesystem::remove(path + ".copy");
                                    return Versus{saving.seconds() * 1e3, copying};
                                }};

const Comparison kLargeSaveMemory{
    "save one change over a file of 192 MiB, against its open and 64 MiB (MB)", 1, [] {
        const std::string& path = LargeFile();
        const double saving =
            CostOf(BatchCommand(path, {"--eval", "getField('f1').value = 'x'", "--save", path})).megabytes;
        // The baseline is the same program opening the same file without a change, so what remains
        // is the memory that the change and the save add.
        return Versus{saving, CostOf(BatchCommand(path, {})).megabytes + kLeeway};
    }};

const Comparison kOneChange{
    "one change saved in a form of 2,000 fields with object streams, against the file (bytes)", 1.1, [] {
        const std::string path = Packed(Fields(2'000), "two-thousand.pdf");
        // Read before the run, since the save goes over the same path. A file of 100,000 bytes may
        // grow to 110,000.
        const auto before = static_cast<double>(std::filesystem::file_size(path));
        CostOf(BatchCommand(path, {"--eval", "getField('f7').value = 'changed'", "--save", path}));
        return Versus{static_cast<double>(std::filesystem::file_size(path)), before};
    }};

const Comparison kFilledWhole{
    "a form of 2,000 fields filled whole and saved, against qpdf's with object streams (bytes)", 1.1, [] {
        const std::string path = Packed(Fields(2'000), "filled.pdf");
        CostOf(BatchCommand(path, {"--eval", FillScript(2'000), "--save", path}));
        const std::string theirs = path + ".qpdf";
        // qpdf rewrites the file just saved, so both sizes are of the same filled form.
        CostOf({"qpdf", "--object-streams=generate", path, theirs});
        return Versus{static_cast<double>(std::filesystem::file_size(path)),
                      static_cast<double>(std::filesystem::file_size(theirs))};
    }};

const Comparison kRewrite{
    "a damaged form of 2,000 filled fields written whole, against qpdf's compact rewrite (bytes)", 1.05, [] {
        // A wrong start of the cross-reference table, which reading repairs.
        std::string bytes = Fields(2'000).Bytes();
        // The 10 is the length of "startxref\n", so the digit goes in front of the offset: 5321
        // would become 15321. Searching from the end finds the last such entry, the one a reader
        // starts from.
        bytes.insert(bytes.rfind("startxref\n") + 10, "1");
        const std::string path = SharedViewer().Write("damaged.pdf", bytes);
        const std::string ours = path + ".saved";
        CostOf(BatchCommand(path, {"--eval", FillScript(2'000), "--save", ours}));
        const std::string theirs = path + ".qpdf";
        // Unlike CostOf, this call doesn't throw on a status other than 0, such as the 3 with
        // which qpdf reports warnings.
        test::RunProgram({"qpdf", "--object-streams=generate", "--compress-streams=y", ours, theirs});
        return Versus{static_cast<double>(std::filesystem::file_size(ours)),
                      static_cast<double>(std::filesystem::file_size(theirs))};
    }};

/// Filling and saving a form of 20,000 fields, encrypted and not.
std::pair<Cost, Cost> EncryptedAgainstPlain() {
    const std::string plain = SharedViewer().Write("plain-large.pdf", Fields(20'000).Bytes());
    const std::string encrypted = plain + ".encrypted";
    // The lone -- ends qpdf's encryption options, and the input and output files must follow it.
    CostOf({"qpdf", "--encrypt", "", "owner", "256", "--", plain, encrypted});
    const auto fillAndSave = [](const std::string& path) {
        // Saves to a path of its own, so the source file stays as it was.
        return CostOf(BatchCommand(path, {"--eval", FillScript(20'000), "--save", path + ".saved"}));
    };
    // The encrypted result comes first, and the structured bindings of both callers depend on that
    // order.
    return {fillAndSave(encrypted), fillAndSave(plain)};
}

// Both runs go through the same script and steps, so the ratio shows what encryption adds: 2,000
// ms for the plain form allow 2,600 ms.
const Comparison kEncryptedTime{"fill and save an encrypted form of 20,000 fields, against the same plain (ms)", 1.3,
                                [] {
                                    const auto [encrypted, plain] = EncryptedAgainstPlain();
                                    return Versus{encrypted.milliseconds, plain.milliseconds};
                                }};

// Calls EncryptedAgainstPlain again for its own measurements, so each repetition makes both files
// and fills both forms once more.
const Comparison kEncryptedMemory{"fill and save an encrypted form of 20,000 fields, against the same plain (MB)", 1.3,
                                  [] {
                                      const auto [encrypted, plain] = EncryptedAgainstPlain();
                                      return Versus{encrypted.megabytes, plain.megabytes};
                                  }};

}  // namespace
}  // namespace folivo::bench
