// Writes a benchmark workspace: nuvelo-bench-generate S|M|L DATA_DIR [SEED]
#include <iostream>

#include "service/workspace.h"
#include "workload.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: nuvelo-bench-generate S|M|L DATA_DIR [SEED]\n";
    return 2;
  }
  // Resolving the size first means an unknown name throws before any directory is created or an
  // existing workspace is replaced.
  auto size = nuvelo::bench::sizeNamed(argv[1]);
  std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  // Without SEED the value is 7, the one bench/snapshot_bench.cpp passes as well, so both programs
  // fill a given size with the same records.
  auto seed = argc > 3 ? static_cast<std::uint32_t>(std::stoul(argv[3])) : 7u;
  auto counts = nuvelo::bench::generate(dir / nuvelo::service::kWorkspaceFile, size, seed);
  std::cout << size.name << ": " << counts.employees << " employees, " << counts.attendance
            << " attendance, " << counts.leaves << " leaves, " << counts.payroll << " runs, "
            << counts.items << " items, " << counts.audit << " audit entries, " << counts.storeBytes
            << " store bytes; sign in as " << nuvelo::bench::kAdminEmail << " / "
            << nuvelo::bench::kAdminPassword << "\n";
}
