/*
 * Checks which D-Bus session address and runtime folder count as a usable bus, and what preparing
 * the display then does to the process environment. The fixture builds real folders on disk,
 * because the decision depends on the kind of file found there. The first test passes its inputs
 * as arguments through a table. The second goes through the environment itself, which the whole
 * process shares, so scoped objects set the variables and put them back before the next test.
 */
#ifdef SPLITFIRE_HAS_SDL

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/sdl/DisplayEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Three runtime folders: one with a listening bus socket, one where "bus" is a plain file, one
// empty.
class RuntimeFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string has to be writable and
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "splitfire-bus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* name : {"socket", "file", "empty"})
            fs::create_directory(m_root / name);
        std::ofstream(m_root / "file" / "bus") << "not a socket";
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (m_root / "socket" / "bus").string();
        // Strictly less, because the copy below also takes the terminating zero. With the 108
        // bytes Linux gives sun_path, a path of 107 characters is the longest that fits.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Binding is what creates the file of socket type at the path. It fails if the name
        // already exists, which a fresh folder rules out.
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // Googletest runs this even when an assertion in SetUp failed, so the socket may still be -1.
    // Removal takes an error code so that a failed cleanup doesn't throw out of the test.
    void TearDown() override {
        if (m_socket >= 0) ::close(m_socket);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    std::string Folder(const char* name) const { return (m_root / name).string(); }

    fs::path m_root;
    int m_socket = -1;
};

TEST_F(RuntimeFolders, ASessionBusIsNamedByItsAddressOrByTheRuntimeFoldersSocket) {
    // Named strings rather than temporaries: the table keeps raw pointers into them until the loop
    // ends.
    const std::string withSocket = Folder("socket");
    const std::string withFile = Folder("file");
    const std::string empty = Folder("empty");
    struct Case {
        const char* where;
        const char* address;
        const char* runtimeDir;
        bool named;
    };
    // Null stands for an unset variable and "" for one set to nothing; both count as no address. A
    // non-empty address is enough by itself and isn't checked on disk, so "unix:path=/x" passes
    // beside an empty folder. Without one, the folder must hold an entry named "bus" that is a
    // socket.
    const Case cases[] = {
        {"an address, no runtime folder", "unix:path=/run/user/1000/bus", nullptr, true},
        {"an address beside a runtime folder without a bus", "unix:path=/x", empty.c_str(), true},
        {"the runtime folder's socket", nullptr, withSocket.c_str(), true},
        {"an empty address, the runtime folder's socket", "", withSocket.c_str(), true},
        {"nothing at all (a bare X session, a container)", nullptr, nullptr, false},
        {"an empty address and an empty runtime folder name", "", "", false},
        {"a runtime folder without a bus", nullptr, empty.c_str(), false},
        {"a runtime folder whose bus is a plain file", nullptr, withFile.c_str(), false},
        {"a runtime folder that does not exist", nullptr, "/nonexistent/splitfire", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SessionBusNamed(c.address, c.runtimeDir), c.named) << c.where;
}

// Sets (or unsets) a variable for one test and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        // Copied at once, since the pointer from getenv may stop being valid when the variable
        // changes. The optional keeps a variable that was empty apart from one that was unset, and
        // the destructor restores each as it was.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Makes an unset variable comparable as text; one set to "" still comes back as "".
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

TEST_F(RuntimeFolders, TheWindowNeverStartsASessionBusButKeepsTheOneItFinds) {
    // Declared outside the blocks because the calls below may write this variable; its destructor
    // undoes that when the test ends.
    ScopedVariable compose("XCOMPOSEFILE", nullptr);
    {
        // With neither an address nor a runtime folder there is no bus to find, so the address
        // becomes "disabled:", which keeps libdbus from launching one.
        ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
        engine::PrepareDisplayEnvironment();
        EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        EXPECT_EQ(Variable("XCOMPOSEFILE"), "/dev/null");
    }
    {
        // The runtime folder is left as the machine has it: a given address decides the case alone
        // and must come through unchanged.
        ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        engine::PrepareDisplayEnvironment();
        EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
    {
        ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        ScopedVariable runtime("XDG_RUNTIME_DIR", Folder("socket").c_str());
        engine::PrepareDisplayEnvironment();
        EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), "(unset)")
            << "libdbus finds the runtime folder's bus itself";
    }
}

}  // namespace

#endif
