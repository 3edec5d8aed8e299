/*
 * Runs text scenarios against one document of a reference host and prints a line for each step. A
 * Document sets up in-memory preferences and a headless user interface, a host driver over the
 * host's context, and a job ticket manager. Each step is dispatched by name either to the manager
 * (import, save, reload, export, print instructions) or to one of its components (covers, inserts,
 * exceptions, job notes, PCL trays, color). A library exception in a step is printed and marks the
 * run as not all taken, and the following steps still run. The free functions read and write the
 * host's job ticket data block together with its size key.
 */
#include "qmhost/document.h"

#include "common/jobticket/utility/tarvoexception.h"
#include "common/product/doceventjobticketdata.h"
#include "common/product/file.h"
#include "common/product/jobticketmanager.h"
#include "common/product/pagesparser.h"
#include "common/product/tpdjobticketdata.h"
#include "common/settings/jobticketlibrary.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/userinterface.h"
#include "qmui/contexthostdriver.h"
#include "qmui/hostrenderingcallbacks.h"
#include "refhost/scenario.h"

#include "tpjt.h"

#include <charconv>
#include <iomanip>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qmhost {

namespace {

using tarvo::TString;
using namespace tarvo::tpd;

// The pages a dialog accepts: inserts from 0 (before the first page), exceptions from 1.
constexpr std::uint32_t kLastPage = 9999;

// The job ticket sessions of a scenario keep their preferences in memory and show nothing.
class SessionEnvironment {
public:
  // The registry store and the user interface are process-wide platform settings, so they are
  // installed before anything that uses them is made.
  SessionEnvironment() {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
    platform::setUserInterface(std::make_shared<platform::HeadlessUserInterface>());
  }
  // Both are reset to null, which leaves the platform without a store or an interface once the
  // environment is gone.
  ~SessionEnvironment() {
    platform::setUserInterface(nullptr);
    platform::setRegistryStore(nullptr);
  }
  SessionEnvironment(const SessionEnvironment&) = delete;
  SessionEnvironment& operator=(const SessionEnvironment&) = delete;
};

// The person at an import: answers Yes to every question (printed) and accepts the summary.
class AcceptingUi : public JobTicketImportUi {
public:
  // Only a reference to the stream is kept, so the stream must outlive this object.
  explicit AcceptingUi(std::ostream& out) : out_(out) {}
  bool askYesNo(const TString& text, const TString& /*caption*/) override {
    out_ << "  asked: " << tarvo::toUtf8(text) << " -> yes\n";
    return true;
  }
  bool showImportSummary(const SettingsSummary& /*summary*/) override { return true; }

private:
  std::ostream& out_;
};

// One document of the host with its job ticket manager.
class Document {
public:
  // The manager is made in the body, after driver_ and library_ exist, because it is given
  // references to both.
  Document(ReferenceHost& host, const DocumentOptions& options) : driver_(*host.context()) {
    JobTicketSession::Printer printer;
    printer.resourceLibraryPath = options.resourceLibrary;
    printer.userPreferencesSubkey = u"QM Reference Host";
    manager_ = std::make_unique<JobTicketManager>(driver_, library_, printer);
  }
  JobTicketManager& manager() { return *manager_; }
  // A std::runtime_error is not a TarvoException, so a host without special pages keys ends
  // runDocumentScenario instead of being printed as a failed step.
  SpecialPages& pages() {
    SpecialPages* pages = manager_->getSpecialPages();
    if (pages == nullptr) throw std::runtime_error("the host has no special pages keys");
    return *pages;
  }
  platform::HostDriver& driver() { return driver_; }
  // The component, or std::runtime_error when the host lacks its keys.
  template <class T>
  static T& present(T* component, const char* keys) {
    // Throws std::runtime_error, like pages(), so a missing component ends the scenario rather
    // than just the step.
    if (component == nullptr) throw std::runtime_error(std::string("the host has no ") + keys + " keys");
    return *component;
  }

private:
  // Declared first, so it is built before the driver and the manager and destroyed after them, and
  // the platform is still set while the manager is torn down.
  SessionEnvironment environment_;
  qmui::ContextHostDriver driver_;
  JobTicketLibrary library_;
  std::unique_ptr<JobTicketManager> manager_;
};

// KEY=VALUE arguments: each sets the setting of that host key, found in the first of the objects
// that has one. All are checked before any is set.
void applySettings(const std::vector<tarvo::tpd::TpdSettingsCol*>& objects, const std::vector<std::string>& step,
                   std::size_t first, std::size_t line) {
  // Every argument is resolved before any value is set: with "A=1 B=2" where no object has B, the
  // error is thrown and A keeps its value.
  std::vector<std::pair<TpdSetting*, TString>> changes;
  for (std::size_t i = first; i < step.size(); ++i) {
    // A missing '=' or an empty key ("=v") is refused, while an empty value ("K=") is allowed.
    const auto equals = step[i].find('=');
    if (equals == std::string::npos || equals == 0) {
      throw ScenarioError("line " + std::to_string(line) + ": expected KEY=VALUE: " + step[i]);
    }
    const TString key = tarvo::fromUtf8(std::string_view(step[i]).substr(0, equals));
    TpdSetting* found = nullptr;
    for (tarvo::tpd::TpdSettingsCol* object : objects) {
      for (const TpdSetting& setting : object->settings()) {
        // The found check keeps the match from the earliest object in the given order. The mutable
        // setting is then looked up by feature, because the settings are iterated as const.
        if (found == nullptr && setting.getKey() == key) found = object->findTpdSetting(setting.getFeature());
      }
    }
    if (found == nullptr) {
      throw ScenarioError("line " + std::to_string(line) + ": the item has no setting " + step[i].substr(0, equals));
    }
    changes.emplace_back(found, tarvo::fromUtf8(std::string_view(step[i]).substr(equals + 1)));
  }
  // A key given twice is set twice in argument order, so its last value wins.
  for (auto& [setting, value] : changes) setting->setCurrentValue(std::move(value));
}

void applySettings(tarvo::tpd::TpdSettingsCol& item, const std::vector<std::string>& step, std::size_t first,
                   std::size_t line) {
  applySettings(std::vector<tarvo::tpd::TpdSettingsCol*>{&item}, step, first, line);
}

// The settings of the objects that are given: not empty and not their feature's default.
std::string givenText(const std::vector<const tarvo::tpd::TpdSettingsCol*>& objects) {
  // Each setting is compared with a copy reset to its default through the object's database. The
  // result is "-" when nothing differs.
  std::string text;
  for (const tarvo::tpd::TpdSettingsCol* object : objects) {
    for (const TpdSetting& setting : object->settings()) {
      TpdSetting byDefault = setting;
      byDefault.setToDefault(object->db());
      if (setting.getCurrentValue().empty() || setting.getCurrentValue() == byDefault.getCurrentValue()) continue;
      if (!text.empty()) text += ' ';
      text += tarvo::toUtf8(setting.getKey()) + '=' + tarvo::toUtf8(setting.getCurrentValue());
    }
  }
  return text.empty() ? "-" : text;
}

// The color object comes before its parts, so a key that both have resolves to the color's own
// setting.
std::vector<tarvo::tpd::TpdSettingsCol*> colorObjects(ColorSettings& color) {
  std::vector<tarvo::tpd::TpdSettingsCol*> objects{&color};
  for (const auto& part : color.parts()) objects.push_back(part.get());
  return objects;
}

// The job notes, the PCL trays and the color settings that the document has, one line each.
void printComponents(JobTicketManager& manager, std::ostream& out) {
  // A component the manager lacks prints no line at all.
  if (JobNotes* notes = manager.getJobNotes()) out << "notes      " << givenText({&notes->getSettings()}) << '\n';
  if (PclTraySettingsList* trays = manager.getPclTraySettingsList()) {
    for (PclTraySettings& tray : trays->items()) {
      out << "tray " << std::left << std::setw(6) << tray.trayNumber()
          << givenText({&tray.paper(), &tray.paper().color()}) << '\n';
    }
  }
  if (ColorSettings* color = manager.getColorSettings()) {
    const std::vector<tarvo::tpd::TpdSettingsCol*> objects = colorObjects(*color);
    out << "color      " << givenText({objects.begin(), objects.end()}) << '\n';
  }
}

// The whole text must parse as a 32-bit integer: "3x", "" and values out of range are refused,
// while a sign such as "-1" is accepted.
std::int32_t trayNumber(const std::string& text, std::size_t line) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw ScenarioError("line " + std::to_string(line) + ": expected a tray number: " + text);
  }
  return number;
}

// Unlike givenText, no database default is consulted: only empty values and the literal
// OpKeyPrintDef are skipped.
std::string settingsText(const tarvo::tpd::TpdSettingsCol& item) {
  std::string text;
  for (const TpdSetting& setting : item.settings()) {
    if (setting.getCurrentValue().empty() || setting.getCurrentValue() == u"OpKeyPrintDef") continue;
    if (!text.empty()) text += ' ';
    text += tarvo::toUtf8(setting.getKey()) + '=' + tarvo::toUtf8(setting.getCurrentValue());
  }
  return text.empty() ? "-" : text;
}

// Columns are 11 characters wide, with rows in a fixed order: header, front cover, inserts,
// exceptions, back cover.
void printTable(SpecialPages& pages, std::ostream& out) {
  const auto row = [&](const char* kind, const std::string& range, const std::string& settings) {
    out << std::left << std::setw(11) << kind << std::setw(11) << range << settings << '\n';
  };
  row("item", "pages", "settings");
  row("front", "-", settingsText(pages.getFrontCover()));
  const auto list = [&](const SpecialPageItemList& items, const char* kind) {
    for (std::size_t i = 0; i < items.getCount(); ++i) {
      const SpecialPageItem& item = items.getItem(i);
      // An insert before the first page has no range text: it shows as the page list gave it.
      const std::string range = tarvo::toUtf8(item.getRangeText());
      row(kind, range.empty() ? std::to_string(item.getPosition()) : range, settingsText(item));
    }
  };
  list(pages.getInsertList(), "insert");
  list(pages.getExceptionList(), "exception");
  row("back", "-", settingsText(pages.getBackCover()));
}

// Any failure to write comes from tarvo::File.
void writeFile(const std::string& path, const tarvo::ByteBuffer& bytes) {
  tarvo::File(tarvo::fromUtf8(path)).write(bytes);
}

} // namespace

// The size key is decimal text. An empty vector results when either key is absent or the size
// exceeds the area: with a size of "2411" and a 1 MiB area, the first 2411 bytes are returned.
std::vector<std::uint8_t> storedJobTicketData(const ReferenceHost& host) {
  const auto area = host.byteBlock(std::u16string(tarvo::TpdJobTicketData::kDataKey));
  const auto size = host.featureValue(std::u16string(tarvo::TpdJobTicketData::kSizeKey));
  if (!area || !size) return {};
  const std::uint32_t length = tarvo::JobTicketData::sizeFromDecimalText(*size);
  if (length > area->size()) return {};
  return {area->begin(), area->begin() + length};
}

void restoreJobTicketData(ReferenceHost& host, const std::vector<std::uint8_t>& block) {
  // The block is filled before the size is changed, so a block that does not fit throws and leaves
  // the stored size untouched.
  if (!host.fillByteBlock(std::u16string(tarvo::TpdJobTicketData::kDataKey), block)) {
    throw std::runtime_error("the document's job ticket data block (" + std::to_string(block.size()) +
                             " bytes) does not fit the host's " + tarvo::toUtf8(tarvo::TpdJobTicketData::kDataKey));
  }
  host.changeFeature(std::u16string(tarvo::TpdJobTicketData::kSizeKey),
                     tarvo::JobTicketData::sizeToDecimalText(static_cast<std::uint32_t>(block.size())));
}

// Returns false when any step raised a TarvoException. Other exceptions, including the
// std::runtime_error from a missing component, leave the function.
bool runDocumentScenario(std::string_view text, ReferenceHost& host, const DocumentOptions& options,
                         std::ostream& out) {
  Document document(host, options);
  bool allTaken = true;
  ScenarioSteps steps(text);
  std::vector<std::string> step;
  while (steps.next(step)) {
    const std::size_t number = steps.lineNumber();
    const std::string& name = step[0];
    const auto arguments = [&](std::size_t least, std::size_t most) {
      // The counts exclude the step name in step[0]: "save" with arguments(0, 0) must have a size
      // of exactly 1.
      if (step.size() < least + 1 || step.size() > most + 1) {
        throw ScenarioError("line " + std::to_string(number) + ": wrong number of arguments to " + name);
      }
    };
    try {
      if (name == "import") {
        arguments(1, 1);
        AcceptingUi ui(out);
        const bool taken = document.manager().importTpifFile(tarvo::fromUtf8(step[1]), ui);
        out << "import " << step[1] << ": " << (taken ? "taken" : "not taken") << '\n';
      } else if (name == "cover") {
        // 1000 is only a generous upper bound on KEY=VALUE arguments.
        arguments(1, 1000);
        if (step[1] != "front" && step[1] != "back") {
          throw ScenarioError("line " + std::to_string(number) + ": cover front or cover back");
        }
        SpecialPages& pages = document.pages();
        applySettings(step[1] == "front" ? pages.getFrontCover() : pages.getBackCover(), step, 2, number);
        pages.changed();
        out << "cover " << step[1] << '\n';
      } else if (name == "insert" || name == "exception") {
        arguments(1, 1000);
        SpecialPages& pages = document.pages();
        const TpdTpifDataBase& db = document.manager().getDataBase();
        // A page list adds its items one by one: when one is refused, the lists go back to
        // what they were before the step.
        SpecialPages before(document.driver(), db);
        // The snapshot is taken before parsing, so a parse or add failure restores both lists to
        // what they were before this step.
        before.copyFrom(pages);
        tarvo::PagesParser parser;
        try {
          if (name == "insert") {
            tarvo::PageNumbers numbers;
            // Pages are parsed flat from 0, so "1-3" adds three inserts, one after each page.
            parser.parsePages(tarvo::fromUtf8(step[1]), 0, kLastPage, numbers);
            InsertSettings insert(document.driver(), db);
            applySettings(insert, step, 2, number);
            for (const std::uint32_t page : numbers) {
              // The same insert is reused, with only its page changed before each add.
              insert.setPage(page);
              pages.getInsertList().addItem(insert);
            }
          } else {
            std::vector<tarvo::PageRange> ranges;
            // Exceptions keep the parsed ranges, so "2-4" becomes a single exception covering
            // three pages.
            parser.parsePages(tarvo::fromUtf8(step[1]), 1, kLastPage, ranges);
            ExceptionSettings exception(document.driver(), db);
            applySettings(exception, step, 2, number);
            for (const tarvo::PageRange& range : ranges) {
              exception.setRange(range);
              pages.getExceptionList().addItem(exception);
            }
          }
        } catch (const tarvo::TarvoException&) {
          // Only library exceptions restore the lists before being rethrown to the step handler.
          pages.copyFrom(before);
          throw;
        }
        // The change is signalled only after every item has been added.
        pages.changed();
        out << name << ' ' << step[1] << ": " << pages.getInsertList().getCount() << " inserts, "
            << pages.getExceptionList().getCount() << " exceptions\n";
      } else if (name == "save") {
        arguments(0, 0);
        document.manager().saveToJobTicketData();
        // The size reported is what storedJobTicketData reads back from the host, not what the
        // manager wrote.
        out << "save: " << storedJobTicketData(host).size() << " bytes in the data block\n";
      } else if (name == "reload") {
        arguments(0, 0);
        document.manager().reloadFromJobTicketData();
        out << "reload: " << storedJobTicketData(host).size() << " bytes\n";
      } else if (name == "export") {
        arguments(1, 1);
        document.manager().exportTpifFile(tarvo::fromUtf8(step[1]));
        out << "export " << step[1] << '\n';
      } else if (name == "instructions") {
        arguments(2, 2);
        if (step[1] != "tpif" && step[1] != "postscript") {
          throw ScenarioError("line " + std::to_string(number) + ": instructions tpif|postscript FILE");
        }
        const tarvo::ByteBuffer block = document.manager().generatePrintInstructions(
            step[1] == "tpif" ? TPJT_PRINT_INSTRUCTIONS_TPIF : TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT);
        writeFile(step[2], block);
        out << "instructions " << step[1] << ' ' << step[2] << ": " << block.size() << " bytes\n";
      } else if (name == "printed") {
        arguments(0, 0);
        // The print-time side: the block read through the rendering callbacks over the same
        // document settings, against what the user interface's side reads.
        qmui::HostRenderingCallbacks rendering(host.renderHandle(), host.renderingCallbacks());
        // Presence and the block are read through the rendering callbacks, then compared with a
        // TpdJobTicketData read through the document's driver.
        const bool present = tarvo::DocEventJobTicketData::isJobTicketDataPresent(rendering);
        const tarvo::DocEventJobTicketData printed(rendering);
        const bool same = printed.data() == tarvo::TpdJobTicketData(document.driver()).data();
        out << "printed: " << (present ? "" : "no job ticket data, ") << printed.data().size() << " bytes"
            << (same ? ", as the user interface reads them" : ", not as the user interface reads them") << '\n';
      } else if (name == "pages") {
        arguments(0, 0);
        printTable(document.pages(), out);
      } else if (name == "notes") {
        arguments(1, 1000);
        JobNotes& notes = Document::present(document.manager().getJobNotes(), "job notes");
        applySettings(notes.getSettings(), step, 1, number);
        notes.changed();
        out << "notes\n";
      } else if (name == "tray") {
        arguments(1, 1000);
        PclTraySettingsList& trays = Document::present(document.manager().getPclTraySettingsList(), "PCL tray");
        // The tray number must parse before the tray is made, and the settings are applied to a
        // local tray that push_back then copies.
        PclTraySettings tray(document.driver(), document.manager().getDataBase(), trayNumber(step[1], number));
        applySettings({&tray.paper(), &tray.paper().color()}, step, 2, number);
        trays.items().push_back(tray);
        // The list is notified by hand, because items() is modified directly.
        trays.notify();
        out << "tray " << step[1] << ": " << trays.items().size() << " trays\n";
      } else if (name == "color") {
        arguments(1, 1000);
        ColorSettings& color = Document::present(document.manager().getColorSettings(), "color");
        // Color settings are resolved across the color object and its parts, in colorObjects
        // order.
        applySettings(colorObjects(color), step, 1, number);
        color.onChanged();
        out << "color\n";
      } else if (name == "components") {
        arguments(0, 0);
        printComponents(document.manager(), out);
      } else {
        throw ScenarioError("line " + std::to_string(number) + ": unknown step " + name);
      }
    } catch (const tarvo::TarvoException& e) {
      // The message is printed and the run goes on to the next step.
      out << name << ": " << e.what() << '\n';
      allTaken = false;
    }
  }
  return allTaken;
}

void printSpecialPages(ReferenceHost& host, const DocumentOptions& options, std::ostream& out) {
  // A fresh Document is made, so its manager reads whatever the host holds at this point.
  Document document(host, options);
  printTable(document.pages(), out);
}

} // namespace qmhost
