// The set-up script of ./run and ./test, run on a copy with its own package list against
// stand-ins for the package manager that write down how they were called.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// dpkg-query knows the packages whose names start with "present-".
const char* const FakeDpkgQuery = R"sh(#!/bin/sh
for last; do :; done
case "$last" in present-*) printf 'install ok installed' ;; *) exit 1 ;; esac
)sh";

// apt-get writes its arguments and environment; `update` fails with a held lock as often as
// state/locked says, then as state/update-fails says (nothing: it succeeds).
const char* const FakeAptGet = R"sh(#!/bin/sh
state="$(dirname "$0")/../state"
echo "apt-get $* | DEBIAN_FRONTEND=${DEBIAN_FRONTEND-} LC_ALL=${LC_ALL-}" >> "$state/log"
case "$*" in *" update "*|*" update") ;; *) exit 0 ;; esac
locked="$(cat "$state/locked")"
if [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) > "$state/locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
if [ -s "$state/update-fails" ]; then cat "$state/update-fails" >&2; exit 100; fi
echo "Reading package lists..."
)sh";

// sudo resets the environment as the real one does.
const char* const FakeSudo = R"sh(#!/bin/sh
echo "sudo" >> "$(dirname "$0")/../state/log"
exec env -i PATH="$PATH" "$@"
)sh";

const char* const FakeSleep = R"sh(#!/bin/sh
echo "sleep $*" >> "$(dirname "$0")/../state/log"
)sh";

const char* const FakeIdOfAUser = R"sh(#!/bin/sh
echo 1000
)sh";

const QString Update = QStringLiteral(
    "apt-get -o DPkg::Lock::Timeout=300 update -q | DEBIAN_FRONTEND=noninteractive LC_ALL=C");
const QString Install = QStringLiteral(
    "apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends needed-b needed-c "
    "| DEBIAN_FRONTEND=noninteractive LC_ALL=");
const QString LockMessage = QStringLiteral("Could not get lock /var/lib/apt/lists/lock");

struct SetupCase {
    const char* name;
    const char* packages;    // packages.txt
    bool asUser;             // not root: through sudo
    int lockedUpdates;       // updates that find the lists' lock held
    const char* updateFails; // what a later update says when it fails for another reason
    bool succeeds;
    QStringList log;  // the calls of apt-get, sudo and sleep in order
    int waitingLines; // lines that say the set-up waits
};

// n updates that find the lock held, each followed by a pause.
QStringList lockedRounds(int n) {
    QStringList rounds;
    for (int i = 0; i < n; ++i)
        rounds << Update << QStringLiteral("sleep 5");
    return rounds;
}

const SetupCase SetupCases[] = {
    {"NothingMissing", "# list\npresent-a\n\npresent-b\n", false, 0, "", true, {}, 0},
    {"MissingAsRoot", "present-a\nneeded-b\nneeded-c\n", false, 0, "", true, {Update, Install}, 0},
    {"MissingAsUserThroughSudo",
     "needed-b\nneeded-c\n",
     true,
     0,
     "",
     true,
     {QStringLiteral("sudo"), Update, QStringLiteral("sudo"), Install},
     0},
    {"ListsLockHeldTwice", "needed-b\nneeded-c\n", false, 2, "", true,
     lockedRounds(2) << Update << Install, 2},
    // Held for all of the 300 seconds: 60 pauses of 5 s, then the last try gives up.
    {"ListsLockNeverFreed", "needed-b\nneeded-c\n", false, 1000, "", false,
     lockedRounds(60) << Update, 60},
    {"OtherUpdateFailureStopsAtOnce",
     "needed-b\nneeded-c\n",
     false,
     0,
     "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease",
     false,
     {Update},
     0},
};

class SetupTest : public testing::TestWithParam<SetupCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_top.isValid());
        const QDir top(m_top.path());
        for (const char* folder : {"scripts", "fake", "state"})
            ASSERT_TRUE(top.mkpath(QLatin1String(folder)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVOX_SETUP_SCRIPT), path("scripts/setup")));
        const SetupCase& setup = GetParam();
        write("scripts/packages.txt", setup.packages);
        write("state/locked", QByteArray::number(setup.lockedUpdates));
        write("state/update-fails", setup.updateFails);
        write("state/log", "");
        writeProgram("fake/dpkg-query", FakeDpkgQuery);
        writeProgram("fake/apt-get", FakeAptGet);
        writeProgram("fake/sudo", FakeSudo);
        writeProgram("fake/sleep", FakeSleep);
        if (setup.asUser)
            writeProgram("fake/id", FakeIdOfAUser);
    }

    QString path(const char* relative) const { return m_top.filePath(QLatin1String(relative)); }

    void write(const char* relative, const QByteArray& text) {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    void writeProgram(const char* relative, const char* text) {
        write(relative, text);
        ASSERT_TRUE(QFile::setPermissions(path(relative),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QStringList log() const {
        QFile file(path("state/log"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_top;
};

TEST_P(SetupTest, InstallsWhatIsMissingAndWaitsForTheLocks) {
    const SetupCase& setup = GetParam();
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       path("fake") + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.remove(QStringLiteral("DEBIAN_FRONTEND"));
    environment.remove(QStringLiteral("LC_ALL"));
    script.setProcessEnvironment(environment);
    script.start(path("scripts/setup"), {});
    ASSERT_TRUE(script.waitForFinished(60000));
    const QString output = QString::fromUtf8(script.readAllStandardOutput());
    const QString errors = QString::fromUtf8(script.readAllStandardError());

    EXPECT_EQ(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0, setup.succeeds)
        << output.toStdString() << errors.toStdString();
    EXPECT_EQ(log(), setup.log);
    EXPECT_EQ(output.count(QStringLiteral("Waiting for the package manager")), setup.waitingLines)
        << output.toStdString();
    EXPECT_EQ(output.count(LockMessage), setup.waitingLines);
    if (!setup.succeeds) {
        const QString cause =
            setup.lockedUpdates > 0 ? LockMessage : QString::fromUtf8(setup.updateFails);
        EXPECT_TRUE(errors.contains(cause)) << errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupTest, testing::ValuesIn(SetupCases),
                         [](const testing::TestParamInfo<SetupCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
