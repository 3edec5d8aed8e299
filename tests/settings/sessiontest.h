#pragma once
// A job ticket session of the real library for the settings tests, with the registry and the
// user interface kept in memory.

#include "common/settings/jobticketlibrary.h"
#include "common/settings/jobticketsession.h"
#include "common/settings/jobticketsettingsref.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/userinterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::tpd::test {

class SessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setRegistryStore(store_);
    platform::setUserInterface(ui_);
  }
  void TearDown() override {
    platform::setUserInterface(nullptr);
    platform::setRegistryStore(nullptr);
  }

  static JobTicketSession::Printer printer() {
    JobTicketSession::Printer printer;
    printer.resourceLibraryPath = u"" QM_RESOURCE_LIBRARY_FILE;
    printer.userPreferencesSubkey = u"TP Settings Test";
    return printer;
  }

  std::shared_ptr<platform::MemoryRegistryStore> store_ = std::make_shared<platform::MemoryRegistryStore>();
  std::shared_ptr<platform::HeadlessUserInterface> ui_ = std::make_shared<platform::HeadlessUserInterface>();
  JobTicketLibrary library_;
};

} // namespace tarvo::tpd::test
