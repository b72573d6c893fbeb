// The starting point of restore tests: a live workspace with one administrator account, signed
// in, and an empty folder for the files offered to the dialog.
#pragma once

#include <filesystem>

#include "service/backup_files.h"
#include "service/fixture.h"

namespace nuvelo::testing {

class RestoreFixture : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    std::filesystem::create_directories(files);
    db().exec(
        "INSERT INTO users VALUES('user-live','Live Admin','live@example.com',"
        "'Administrator','x')");
    actAs("Administrator");
  }

  std::filesystem::path files = dir.path() / "files";
};

}  // namespace nuvelo::testing
