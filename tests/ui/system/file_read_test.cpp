// A design file is read without ever waiting on it.
#include "ui/system/file_read.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <fstream>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(ReadWithoutWaiting, AFileUpToTheLimitOrWhyNot) {
    QTemporaryDir folder;
    const fs::path root = fs::path(folder.path().toStdString());
    std::ofstream(root / "p1.varnelo", std::ios::binary) << "{\"formato\": 1}";
    EXPECT_EQ(std::get<QByteArray>(ui::ReadWithoutWaiting(root / "p1.varnelo", 1024)),
              "{\"formato\": 1}");
    // The caller asks for one more than it takes, to tell a file too large.
    EXPECT_EQ(std::get<QByteArray>(ui::ReadWithoutWaiting(root / "p1.varnelo", 5)), "{\"for");
    EXPECT_EQ(std::get<std::string>(ui::ReadWithoutWaiting(root / "nao.varnelo", 1024)),
              "o arquivo não existe.");
}

#ifndef Q_OS_WIN
// A pipe whose writer sends nothing more stands for a device the system
// shows as a regular file and whose reading waits for ever (/proc/kmsg):
// refused at once, whether something came first or not.
TEST(ReadWithoutWaiting, AFileThatWouldKeepItsReaderWaitingIsRefused) {
    QTemporaryDir folder;
    const fs::path pipe = fs::path(folder.path().toStdString()) / "fila";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    for (const char* sent : {"", "{\"formato\""}) {
        SCOPED_TRACE(sent);
        ASSERT_EQ(::write(writer, sent, std::strlen(sent)),
                  static_cast<ssize_t>(std::strlen(sent)));
        const auto read = ui::ReadWithoutWaiting(pipe, 1024);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read),
                  "o arquivo não termina de ser lido: é um arquivo especial do sistema, que "
                  "espera por dados que talvez nunca venham.");
    }
    ::close(writer);
    // Without a writer it has ended: nothing in it.
    EXPECT_EQ(std::get<QByteArray>(ui::ReadWithoutWaiting(pipe, 1024)), QByteArray());
}
#endif

}  // namespace
