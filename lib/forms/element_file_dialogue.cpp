// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/element_file_dialogue.h"

#include <array>

#include "lib/forms/element_record.h"
#include "lib/forms/message_line.h"
#include "lib/platform/fault.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::forms {

using namespace astralux::suite;

// Loads records from an element file into the body table, under options that forCopy presets for
// each program. Dialogue::run repeats the file question, the drive lists and the name prompt;
// visitFile then opens the file and either searches by name or steps through it. Both ways hand a
// record to offer, the one place that changes the body table. The steps share one file number, the
// file name and the running outcome. A Fault during a visit ends that visit alone, and rows
// already replaced stay replaced.
ElementFileOptions ElementFileOptions::forCopy(ElementFileCopy copy) {
    ElementFileOptions options;
    // The struct's defaults already describe this copy. The settings that follow are common to the
    // two sky copies, which then part over the Sun's slot.
    if (copy == ElementFileCopy::OrbSetup) return options;
    options.namesWithSuffix = false;
    options.answerOverBlanks = true;
    options.filesDisplayNote = true;
    if (copy == ElementFileCopy::NightSky) {
        options.sunSlot = SunSlotRule::Refused;
        options.sunRefusal = "CANNOT SUBSTITUTE FOR THE SUN";
    } else {
        options.sunSlot = SunSlotRule::EarthOnly;
        options.sunRefusal = "Only Earth's orbital elements may be substituted for the Sun";
        options.okText = "--- OK ---";
    }
    return options;
}

namespace {

// The star catalogue reads through file number 2 as well, so the two cannot be open at the same
// time.
constexpr int kFileNumber = 2;
constexpr int kQuestionRow = 10;
constexpr int kQuestionColumn = 10;
constexpr int kDefaultColour = 6;
constexpr int kTextColour = 7;
constexpr int kSkyAnswerLength = 15;
// Five columns in two rows, so showBodies lists ten slots at most.
constexpr std::array<int, 5> kListColumns{1, 16, 32, 48, 64};

enum class SearchMode { ByName, Sequential, Abandon };
// What became of one record offered to the user.
enum class Offer { Taken, Skipped, Abandoned };

char upperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Lives for one call of runElementFileDialogue, so the outcome starts from zero each time. It
// holds references, the options included, and the caller's objects must outlast run().
class Dialogue {
public:
    Dialogue(platform::Machine& machine, FieldEditor& editor, astro::BodyTable& bodies,
             const ElementFileOptions& options)
        : machine_(machine), console_(machine.console), editor_(editor), bodies_(bodies), options_(options) {}

    ElementFileOutcome run() {
        while (wantsFile()) {
            showFileLists();
            const std::string name = askFileName();
            // A blank name leads back to the first question, which is also the way out for a user
            // who has no file after all.
            if (name.empty()) continue;
            try {
                visitFile(name);
            } catch (const platform::Fault&) {
                showMessageLine(machine_, "ERROR reading file . . . process aborted");
                // The Fault may have come from the opening or from the middle of a record, so the
                // file may or may not be open here.
                closeFile();
            }
        }
        return outcome_;
    }

private:
    std::string waitKey() { return editor_.waitKey(); }

    // Must not let a Fault out: run() calls it from its own handler, where a second Fault would
    // end the whole dialogue.
    void closeFile() {
        try {
            machine_.files.close(kFileNumber);
        } catch (const platform::Fault&) {
            // An input file has nothing to lose on close.
        }
    }

    // Goes back to the first record, since records are read forwards only. Unlike closeFile it
    // lets a Fault through, and run() then reports it.
    void reopenFile() {
        machine_.files.close(kFileNumber);
        machine_.files.open(kFileNumber, fileName_, platform::FileMode::Input);
    }

    void printDefault(std::string_view text) {
        console_.setColour(kDefaultColour, 0);
        console_.print(text);
        console_.setColour(kTextColour, 0);
    }

    bool wantsFile() {
        machine_.selectMode(platform::ScreenMode::Text80);
        console_.setColour(kTextColour, 0);
        console_.clearScreen();
        console_.showCursor(true);
        console_.locate(kQuestionRow, kQuestionColumn);
        console_.print("IS THERE AN ORBITAL ELEMENT DATA FILE <N,Y>?");
        // The question's 44 characters start in column 10, so this is column 54. The default is
        // printed as a blank and an N, which puts the N in column 55, where the cursor waits.
        const int defaultColumn = console_.column();
        printDefault(" N");
        for (;;) {
            console_.locate(kQuestionRow, defaultColumn + 1);
            const std::string key = waitKey();
            if (key == "N" || key == "n" || key == kKeyReturn) return false;
            if (key == "Y" || key == "y") return true;
            console_.locate(kQuestionRow, defaultColumn);
            printDefault(" N");
        }
    }

    // An unreadable drive costs one line in the list and the user can go on to another. An empty
    // prefix stands for the default drive.
    void listDrive(std::string_view prefix) {
        try {
            machine_.files.showFileList(prefix);
        } catch (const platform::Fault&) {
            console_.print("(Error reading this drive)" + kBell);
        }
    }

    void showFileLists() {
        console_.clearScreen();
        if (options_.filesDisplayNote) {
            console_.printLine("(press RETURN to exit files display)");
            console_.printLine();
        }
        console_.printLine("FILES ON DEFAULT DRIVE ");
        listDrive("");
        for (;;) {
            console_.printLine();
            console_.print("FILES ON DRIVE ");
            const std::string key = waitKey();
            if (key == kKeyReturn) return;
            // A key whose code is longer than one character becomes a zero character, which fails
            // the A to H test below and is printed as a bare colon.
            const char letter = key.size() == 1 ? upperLetter(key[0]) : '\0';
            if (letter >= 'A' && letter <= 'H') {
                // The braces matter: they build the two characters "C:", while parentheses would
                // take the letter as a count and give 67 colons for C.
                const std::string prefix{letter, ':'};
                console_.printLine(prefix);
                listDrive(prefix);
            } else {
                // Keys without a character show no letter before the colon.
                const bool visible = static_cast<unsigned char>(letter) >= 32;
                console_.print((visible ? std::string(1, letter) : std::string()) + ":");
                console_.print(std::string(kBadDriveLetterText) + kBell);
            }
        }
    }

    std::string askFileName() {
        console_.printLine();
        console_.printLine();
        std::string name = machine_.keyboard.inputLine("NAME OF THE DATA FILE (With extension, if any)");
        const auto first = name.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        name.erase(0, first);
        // A non-blank character is known to exist by now, so the search for the last one cannot
        // fail.
        name.erase(name.find_last_not_of(' ') + 1);
        return name;
    }

    void visitFile(const std::string& name) {
        fileName_ = name;
        // Closes files under other numbers too, so a caller cannot count on a file staying open
        // across the dialogue.
        machine_.files.closeAll();
        machine_.files.open(kFileNumber, fileName_, platform::FileMode::Input);
        // The file stands at its first record here. Each branch has it closed by the time it
        // returns normally; after a Fault run() closes it.
        switch (askSearchMode()) {
        case SearchMode::Abandon: closeFile(); return;
        case SearchMode::ByName: searchByName(); return;
        case SearchMode::Sequential: stepThrough(); return;
        }
    }

    SearchMode askSearchMode() {
        console_.printLine();
        console_.print("Sequential search <S> or search by Name <N>? ");
        const int row = console_.row();
        const int column = console_.column();
        printDefault("N");
        for (;;) {
            // Back onto the default letter before each key, so that an S is printed over the N.
            // Other keys are ignored without a bell.
            console_.locate(row, column);
            const std::string key = waitKey();
            if (key == "N" || key == "n" || key == kKeyReturn) return SearchMode::ByName;
            if (key == "S" || key == "s") {
                printDefault("S");
                return SearchMode::Sequential;
            }
            if (key == kKeyEsc) return SearchMode::Abandon;
        }
    }

    void searchByName() {
        for (;;) {
            console_.printLine();
            console_.printLine();
            console_.print("Search for which object? ");
            const TextField target = editor_.editText(console_.row(), console_.column(), kRecordNameLength);
            console_.printLine();
            // End or an empty name is the way out of the search; a name that is not found only
            // asks for another.
            if (target.result == FieldResult::End || target.text.empty()) {
                closeFile();
                return;
            }
            for (;;) {
                auto head = readRecordHead(machine_.files, kFileNumber);
                if (!head) {
                    console_.printLine();
                    console_.print("Object " + target.text + " not found" + kBell);
                    // The scan has used up the file, so the next name needs it from the start
                    // again.
                    reopenFile();
                    break;
                }
                // The body is read even when the name will not match, as that is what brings the
                // file to the next record's head.
                const ElementRecord record = readRecordBody(machine_.files, kFileNumber, std::move(*head));
                // The whole name must match exactly, letter case and inner blanks included.
                if (record.name != target.text) continue;
                // Has to come before the reopening: offer has closed the file in this case, and
                // the visit is over.
                if (offer(record) == Offer::Abandoned) return;
                // Taken or skipped, the next search starts at the top. Of several records with one
                // name only the first is therefore ever offered here; stepThrough reaches the
                // others.
                reopenFile();
                break;
            }
        }
    }

    void stepThrough() {
        for (;;) {
            auto head = readRecordHead(machine_.files, kFileNumber);
            if (!head) {
                closeFile();
                // Leaves the screen readable for a moment, because the first question clears it
                // next.
                timedPause(machine_, 2);
                return;
            }
            const ElementRecord record = readRecordBody(machine_.files, kFileNumber, std::move(*head));
            if (offer(record) == Offer::Abandoned) return;
        }
    }

    // Used both for the list and for matching the answer, so the user types a name just as it is
    // shown.
    std::string listedName(const astro::BodySlot& slot) const {
        if (!options_.namesWithSuffix) return slot.name;
        return (slot.name + slot.nameSuffix).substr(0, kRecordNameLength);
    }

    // Bounds the list and the lookup alike, so a slot beyond the replaceable rows is neither shown
    // nor found by name.
    int replaceableSlots() const { return std::min(bodies_.size(), astro::kElementRowCount); }

    void showBodies() {
        for (int first = 1; first <= 2; ++first) {
            const int row = console_.row();
            for (std::size_t k = 0; k < kListColumns.size(); ++k) {
                // Slots run down the columns: 1, 3, 5, 7, 9 in the upper row and 2, 4, 6, 8, 10 in
                // the lower. With first = 2 and k = 3 this is slot 8, at column 48.
                const int slotNumber = first + 2 * static_cast<int>(k);
                if (slotNumber > replaceableSlots()) break;
                const astro::BodySlot& slot = bodies_.slot(slotNumber);
                console_.setColour(options_.listColour ? options_.listColour(slot) : slot.colour, 0);
                console_.locate(row, kListColumns[k]);
                console_.print(listedName(slot));
            }
            console_.newLine();
        }
        console_.newLine();
        console_.newLine();
    }

    // The slot the answer names (the last one that matches), 0 for none.
    int slotNamed(const std::string& answer) const {
        // Slots count from 1, which leaves 0 free to mean no match.
        int found = 0;
        for (int k = 1; k <= replaceableSlots(); ++k)
            if (listedName(bodies_.slot(k)) == answer) found = k;
        return found;
    }

    // Repeats the question until the record is taken, skipped or abandoned. The file is closed
    // only for Abandoned; after the other two results it is still open behind this record.
    Offer offer(const ElementRecord& record) {
        const SplitName split = splitRecordName(record.name);
        console_.printLine();
        for (;;) {
            showBodies();
            console_.setColour(kTextColour, 0);
            console_.print("Orbital elements loaded for ");
            console_.print(options_.namesWithSuffix ? split.slotName + split.suffix : split.slotName);
            console_.print(" , substitute these for ");
            int answerLength = static_cast<int>(kSlotNameLength);
            if (options_.answerOverBlanks) {
                answerLength = kSkyAnswerLength;
                console_.print(std::string(kSkyAnswerLength, ' '));
            }
            const int row = console_.row();
            // The cursor stands behind the blanks, so the field starts 15 columns back. With a
            // five-letter name the text fills columns 1 to 57, the blanks 58 to 72, and the cursor
            // at 73 gives 58 again.
            const int column = console_.column() - (options_.answerOverBlanks ? answerLength : 0);
            machine_.keyboard.readKey();   // a key typed ahead does not answer this question
            const TextField answer = editor_.editText(row, column, answerLength);
            console_.locate(row, column);
            console_.printLine();

            // End gives up the whole visit, whereas an empty answer passes over this record only.
            if (answer.result == FieldResult::End) {
                closeFile();
                timedPause(machine_, 2);
                return Offer::Abandoned;
            }
            if (answer.text.empty()) return Offer::Skipped;

            const int slot = slotNamed(answer.text);
            // An empty text means the answer is accepted, so a Sun rule that can refuse needs a
            // non-empty sunRefusal; forCopy sets one for both.
            std::string refusal;
            if (slot == 0) {
                refusal = "ERROR - - - NO SUCH PLANET ==> " + answer.text;
            } else if (slot == astro::kEarthSlot && options_.sunSlot == SunSlotRule::Refused) {
                refusal = options_.sunRefusal;
            } else if (slot == astro::kEarthSlot && options_.sunSlot == SunSlotRule::EarthOnly &&
                       record.name != "EARTH") {
                refusal = options_.sunRefusal;
            }
            if (!refusal.empty()) {
                showMessageLine(machine_, refusal);
                console_.locate(row, column);
                console_.printLine();
                console_.printLine();
                // Asks again about the same record, with the body list drawn anew.
                continue;
            }

            SplitName taken = split;
            // Any record not named EARTH was refused above. Without this step the slot would take
            // over the name EARTH along with the elements.
            if (slot == astro::kEarthSlot && options_.sunSlot == SunSlotRule::EarthOnly) {
                taken.slotName = bodies_.slot(slot).name;
                taken.suffix.clear();
            }
            bodies_.replaceRow(slot, taken.slotName, taken.suffix, record.row);
            // Counts replacements, not slots: replacing one slot twice adds two. The count runs on
            // over all files visited in this call.
            ++outcome_.rowsReplaced;
            if (slot == astro::kHalleySlot) outcome_.halleyReplaced = true;
            console_.printLine(options_.okText);
            console_.printLine();
            return Offer::Taken;
        }
    }

    platform::Machine& machine_;
    platform::Console& console_;
    FieldEditor& editor_;
    astro::BodyTable& bodies_;
    const ElementFileOptions& options_;
    ElementFileOutcome outcome_;
    std::string fileName_;
};

}  // namespace

ElementFileOutcome runElementFileDialogue(platform::Machine& machine, FieldEditor& editor,
                                          astro::BodyTable& bodies, const ElementFileOptions& options) {
    return Dialogue(machine, editor, bodies, options).run();
}

}  // namespace astralux::forms
