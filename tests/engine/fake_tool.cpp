// A stand-in for the converter tool, copied into a test's program folder as brevox.dll.
// It does what the file "behaviour" beside it says, one command per line:
//   record             write the argument vector, NUL-separated, to "arguments"
//   say TEXT           print TEXT and a line feed on standard output
//   warn TEXT          print TEXT and a line feed on standard error
//   print N            print N bytes (lines of dots) on standard output at once
//   trickle N PAUSE    print N lines of text, waiting PAUSE milliseconds after each
//   sleep MS           stay silent for MS milliseconds
//   mark NAME          create the empty file NAME beside it
//   part               create ".fake.part" beside the destination (the last argument), with
//                      some bytes in it, and announce it as the real tool announces its
//                      temporary file
//   replace            put a new file in the place of ".fake.part"
//   announce NAME      announce the existing file NAME (relative to the destination's folder)
//   wait NAME          wait (at most a minute) until the file NAME exists beside it
//   close              close standard output and standard error
//   linger NAME MS     start a process that keeps standard output open for MS milliseconds
//                      and write its process id to the file NAME beside it
//   signal NUMBER      raise that signal
//   ignore NUMBER      ignore that signal from now on
//   exit CODE          exit with CODE (the end of the file exits with 0)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string restOf(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    return rest.empty() ? rest : rest.substr(1);
}

void printBytes(long count) {
    const std::string line = std::string(63, '.') + "\n";
    std::string text;
    while (count > 0) {
        const long piece = count < 64 ? count : 64;
        text.append(line, 64 - static_cast<std::size_t>(piece), static_cast<std::size_t>(piece));
        count -= piece;
    }
    writeAll(STDOUT_FILENO, text);
}

fs::path destinationFolder(int argc, char** argv) {
    return fs::path(argv[argc - 1]).parent_path();
}

// The line the real tool prints for its temporary file, naming its device and inode.
void announce(const fs::path& file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    std::string name;
    for (const char c : file.string()) {
        if (c == '"' || c == '\\')
            name += '\\';
        name += c;
    }
    writeAll(STDOUT_FILENO, "temporary: \"" + name + "\" (device " + std::to_string(status.st_dev) +
                                ", inode " + std::to_string(status.st_ino) + ")\n");
}

void sleepMs(long ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    std::ifstream behaviour(folder / "behaviour");
    std::string line;
    while (std::getline(behaviour, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "record") {
            std::ofstream out(folder / "arguments", std::ios::binary);
            for (int i = 0; i < argc; ++i)
                out << argv[i] << '\0';
        } else if (command == "say") {
            writeAll(STDOUT_FILENO, restOf(words) + "\n");
        } else if (command == "warn") {
            writeAll(STDERR_FILENO, restOf(words) + "\n");
        } else if (command == "print") {
            long count = 0;
            words >> count;
            printBytes(count);
        } else if (command == "trickle") {
            long count = 0;
            long pause = 0;
            words >> count >> pause;
            for (long i = 0; i < count; ++i) {
                writeAll(STDOUT_FILENO, "frame " + std::to_string(i) + "\n");
                sleepMs(pause);
            }
        } else if (command == "sleep") {
            long ms = 0;
            words >> ms;
            sleepMs(ms);
        } else if (command == "mark") {
            std::string name;
            words >> name;
            std::ofstream(folder / name).flush();
        } else if (command == "wait") {
            std::string name;
            words >> name;
            for (int i = 0; i < 6000 && !fs::exists(folder / name); ++i)
                sleepMs(10);
        } else if (command == "part") {
            const fs::path temporary = destinationFolder(argc, argv) / ".fake.part";
            std::ofstream(temporary) << "half-written";
            announce(temporary);
        } else if (command == "replace") {
            const fs::path temporary = destinationFolder(argc, argv) / ".fake.part";
            // Kept under another name, so the new file cannot be given the same inode.
            fs::rename(temporary, destinationFolder(argc, argv) / ".fake.old");
            std::ofstream(temporary) << "someone else's";
        } else if (command == "announce") {
            std::string name;
            words >> name;
            announce(destinationFolder(argc, argv) / name);
        } else if (command == "close") {
            ::close(STDOUT_FILENO);
            ::close(STDERR_FILENO);
        } else if (command == "linger") {
            std::string name;
            long ms = 0;
            words >> name >> ms;
            const pid_t lingerer = ::fork();
            if (lingerer == 0) {
                sleepMs(ms);
                ::_exit(0);
            }
            std::ofstream(folder / name) << lingerer;
        } else if (command == "signal") {
            int number = 0;
            words >> number;
            std::raise(number);
        } else if (command == "ignore") {
            int number = 0;
            words >> number;
            std::signal(number, SIG_IGN);
        } else if (command == "exit") {
            int code = 0;
            words >> code;
            return code;
        }
    }
    return 0;
}
