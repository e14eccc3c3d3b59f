// Undo trusts no field of a manifest's record further than it must: a page outside the
// directory its record names, or reached through a link, and a kept original outside the
// run's folder are refused; owner, group, set-id bits and a file capability come from the
// kept original's own inode.
#include "JournalFixture.h"

#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RestoredMetadata.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

class undo_trust : public JournalFixture {
protected:
    fs::path manifestOf(int number) const {
        return fs::path(runs) / std::to_string(number) / "manifest";
    }

    // The manifest of run number, read, changed by change and written back whole, each
    // record with a good check.
    void forge(int number, const std::function<void(Manifest&)>& change) {
        std::optional<Manifest> manifest = parseManifest(readFile(manifestOf(number)));
        ASSERT_TRUE(manifest);
        change(*manifest);
        std::string bytes = manifestStart(manifest->header);
        for (const JournalPage& page : manifest->pages)
            bytes += pageRecord(page);
        writeFile(manifestOf(number), bytes + endRecord());
    }

    static JournalPage& pageNamed(Manifest& manifest, const std::string& name) {
        for (JournalPage& page : manifest.pages)
            if (page.path.ends_with("/" + name))
                return page;
        throw std::runtime_error("no page " + name);
    }

    fs::path outside = temp / "outside";
};

// Each case forges the record of b.htm; a.htm is undone all the same.
TEST_F(undo_trust, a_record_that_leads_outside_is_refused_and_the_others_are_undone) {
    struct Case {
        const char* what;
        std::function<void(JournalPage&)> forge;
        std::function<void()> after; // what changes on disk after the run
        bool keptOutside;            // else the page lies outside
    };
    const auto target = [this] { return (outside / "x.htm").string(); };
    const std::vector<Case> cases = {
        {"a page outside the start directory",
         [&](JournalPage& p) { p.path = target(); },
         {},
         false},
        {"a way out through ..",
         [&](JournalPage& p) { p.path = (site / ".." / "outside" / "x.htm").string(); },
         {},
         false},
        {"a start directory of its own",
         [&](JournalPage& p) {
             p.path = target();
             p.within = "relative/dir";
         },
         {},
         false},
        {"a directory on the way now a link",
         {},
         [&] {
             fs::rename(site / "sub", temp / "sub.away");
             fs::create_directory_symlink(outside, site / "sub");
         },
         false},
        {"a kept original up and out of the run's folder",
         [&](JournalPage& p) { p.storedName = "../../../../outside/original"; },
         {},
         true},
        {"a kept original by its whole path",
         [&](JournalPage& p) { p.storedName = (outside / "original").string(); },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp / "state");
        fs::remove_all(site);
        fs::remove_all(outside);
        fs::remove_all(temp / "sub.away");
        writeFile(site / "a.htm", "OLD a\n");
        writeFile(site / "sub" / "x.htm", "OLD x\n");
        ASSERT_EQ(1, runPass("OLD", "new", 1));
        // What the outside holds is what the run wrote, and the forged original is as long
        // as the real one, so that only the checks stop them.
        writeFile(outside / "x.htm", "new x\n");
        writeFile(outside / "original", "EVIL!\n");
        JournalPage forged;
        forge(1, [&](Manifest& manifest) {
            JournalPage& page = pageNamed(manifest, "x.htm");
            if (c.forge)
                c.forge(page);
            forged = page;
        });
        if (c.after)
            c.after();

        const UndoResult undone = undoRun(files, runs);
        EXPECT_EQ(UndoStatus::Incomplete, undone.status);
        EXPECT_EQ("OLD a\n", readFile(site / "a.htm"));
        EXPECT_EQ("new x\n", readFile(outside / "x.htm"));
        const std::string why = c.keptOutside ? messages::keptOriginalOutsideRunFolder()
                                              : messages::pageOutsideItsDirectory(forged.within);
        const RunError expected{PathFileAccessError, forged.path + ": " + why};
        ASSERT_EQ(1u, undone.failures.size());
        EXPECT_EQ(expected.message(), undone.failures[0].message());
        EXPECT_EQ(1, lastRun(files, runs)->pagesUndone) << "a.htm only";
    }
}

TEST(restored_metadata, owner_group_and_set_id_bits_come_from_the_kept_inode) {
    struct Case {
        const char* what;
        FileStatus recorded;
        FileStatus kept;
        mode_t mode;
        uid_t owner;
        gid_t group;
    };
    const auto status = [](mode_t mode, uid_t owner, gid_t group) {
        return FileStatus{S_IFREG | mode, owner, group, 10, {}, {}};
    };
    const std::vector<Case> cases = {
        {"a forged set-uid root", status(04755, 0, 0), status(0644, 65534, 65534), 0755, 65534,
         65534},
        {"a set-gid the inode carries", status(02750, 1000, 33), status(02750, 1000, 33), 02750,
         1000, 33},
        {"a bit the record leaves out stays out", status(0640, 1000, 33), status(04640, 1000, 33),
         0640, 1000, 33},
        {"the permissions of the record", status(0604, 1000, 1000), status(0600, 1000, 1000), 0604,
         1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileStatus restored = metadataToRestore(c.recorded, c.kept);
        EXPECT_EQ(S_IFREG | c.mode, restored.mode);
        EXPECT_EQ(c.owner, restored.owner);
        EXPECT_EQ(c.group, restored.group);
    }
}

TEST(restored_metadata, a_file_capability_only_where_the_kept_inode_has_the_same) {
    const ExtendedAttribute note{"user.note", "n"};
    const ExtendedAttribute capability{capabilityAttribute, "\x01\x02"};
    const ExtendedAttribute otherCapability{capabilityAttribute, "\x07"};
    const auto names = [](const std::vector<ExtendedAttribute>& attributes) {
        std::vector<std::string> shown;
        for (const ExtendedAttribute& attribute : attributes)
            shown.push_back(attribute.name + "=" + attribute.value);
        return shown;
    };
    EXPECT_EQ(names({note}), names(attributesToRestore({note, capability}, {})));
    EXPECT_EQ(names({note}), names(attributesToRestore({note, capability}, {otherCapability})));
    EXPECT_EQ(names({note, capability}),
              names(attributesToRestore({note, capability}, {note, capability})));
}

// The record says set-uid and another owner; the original the run kept (its own inode)
// says neither.
TEST_F(undo_trust, a_forged_owner_or_set_id_bit_is_not_put_back) {
    writeFile(site / "a.htm", "OLD\n");
    ::chmod((site / "a.htm").c_str(), 0755);
    ASSERT_EQ(1, runPass("OLD", "new"));
    forge(1, [](Manifest& manifest) {
        manifest.pages[0].original.mode = S_IFREG | 06755;
        manifest.pages[0].original.owner = 4242;
        manifest.pages[0].original.group = 4242;
    });

    ASSERT_EQ(UndoStatus::Undone, undoRun(files, runs).status);
    struct stat now {};
    ASSERT_EQ(0, ::stat((site / "a.htm").c_str(), &now));
    EXPECT_EQ("OLD\n", readFile(site / "a.htm"));
    EXPECT_EQ(0755u, now.st_mode & 07777);
    EXPECT_EQ(::geteuid(), now.st_uid);
    EXPECT_EQ(::getegid(), now.st_gid);
}

// Where the original is copied (another file system), the copy is made with the page's
// owner, group and mode, set-uid bit included, in the owner-only run folder; undo puts
// them back from it.
TEST_F(undo_trust, a_copied_original_carries_the_pages_owner_group_and_mode) {
    const passwd* nobody = ::getpwnam("nobody");
    const bool root = ::geteuid() == 0 && nobody;
    const uid_t owner = root ? nobody->pw_uid : ::geteuid();
    const gid_t group = root ? nobody->pw_gid : ::getegid();
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(0, ::chown((site / "a.htm").c_str(), owner, group));
    ASSERT_EQ(0, ::chmod((site / "a.htm").c_str(), 04750));
    const PageSnapshot before = snapshotOf(site / "a.htm");
    FaultyFileOps copying(Call::Link, EXDEV, [](const SeamCall&) { return true; });
    ASSERT_EQ(1, runPass("OLD", "new", 0, &copying));

    struct stat kept {};
    ASSERT_EQ(0, ::stat((fs::path(runs) / "1" / "page-0").c_str(), &kept));
    EXPECT_EQ(04750u | S_IRUSR, kept.st_mode & 07777);
    EXPECT_EQ(owner, kept.st_uid);
    EXPECT_EQ(group, kept.st_gid);

    ASSERT_EQ(UndoStatus::Undone, undoRun(files, runs).status);
    EXPECT_EQ(before, snapshotOf(site / "a.htm"));
}

} // namespace
} // namespace wendrix::testing
