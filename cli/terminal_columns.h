#pragma once

namespace cli {

// The width of the terminal on `fd`; 80 when it says none.
int terminalColumns(int fd);

} // namespace cli
