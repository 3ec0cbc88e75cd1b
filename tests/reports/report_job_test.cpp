// A report's job on values alone: no application, the markup on a worker thread, the
// cross reference's definitions handed to the call tree's job, the dialogs kept for later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "reports/report_job.h"
#include "util/background_job.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A job over the project's values with the given cross-reference form.
ReportJob JobOf(const std::string& key, const std::string& freeform) {
  ReportJob job;
  job.key = key;
  job.project = {{"DATA_ENTRY_EDITOR", "vi"}, {"OPT_BOX_XREF", "1"}, {"OPT_BOX_XREF_FREEFORM", freeform},
                 {"OPT_BOX_CTREE", "1"}};
  job.platform = Platform::Unix;
  return job;
}

// Runs the markup of the job's report on a worker thread, as the load does.
ReportMarkup MarkupOnWorker(ReportJob& job, const ReportJobCalls& calls, const std::string& text) {
  ReportMarkup markup;
  UtilBackgroundJob worker([&](UtilBackgroundJob& self) {
    ReportMarkupContext ctx = ReportJobContext(job, calls, self);
    markup = BRASK_ReportPostWin(ctx, job.key, text);
  });
  worker.Wait(nullptr, 5);
  return markup;
}

std::vector<std::string> Targets(const ReportMarkup& m) {
  std::vector<std::string> out;
  for (const ReportLink& l : m.links) out.push_back(m.LinkFile(l) + ":" + ReportMarkup::LinkTargetLineText(l));
  return out;
}

class ReportJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/reportjobXXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
    source = dir + "/a.f";
    std::ofstream(source) << "      PROGRAM MAIN\n      END\n";
  }
  void TearDown() override {
    ::unlink(source.c_str());
    ::rmdir(dir.c_str());
  }
  std::string dir, source;
};

}  // namespace

// The cross reference's job gives its definitions back; the call tree's job takes them as its
// input and links to them. The status line is asked on the calling thread, never the worker.
TEST_F(ReportJobTest, DefinitionsGoFromTheCrossReferenceToTheCallTree) {
  std::vector<std::thread::id> statusThreads;
  const ReportJobCalls calls{.status = [&](const std::string&) { statusThreads.push_back(std::this_thread::get_id()); }};
  ReportJob xref = JobOf("REPORT_XREF", "1");
  MarkupOnWorker(xref, calls, "MAIN : defined at line 1 of " + source + "\nSUB : defined at line 2 of " + source + "\n");
  EXPECT_EQ(xref.definitions.size(), 2u);
  EXPECT_THAT(xref.dialogs, IsEmpty());

  ReportJob tree = JobOf("REPORT_CALLTREE", "1");
  tree.definitions = std::move(xref.definitions);
  const ReportMarkup m = MarkupOnWorker(tree, calls, "MAIN\n  SUB\n");
  EXPECT_THAT(Targets(m), ElementsAre(source + ":1", source + ":2"));
  EXPECT_EQ(tree.definitions.size(), 2u);  // read, not used up
  ASSERT_FALSE(statusThreads.empty());
  for (const auto& id : statusThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

// A dialog the markup asks for waits in the job, to be shown once it has ended.
TEST_F(ReportJobTest, DialogsWaitInTheJob) {
  ReportJob xref = JobOf("REPORT_XREF", "0");
  MarkupOnWorker(xref, {}, "MAIN : defined at line 1 of " + source + "\n");
  ASSERT_EQ(xref.dialogs.size(), 1u);
  EXPECT_EQ(xref.dialogs[0].title, "Use Freeform Cross Reference for Hyperlinking");
}

// The reports of one load share their answers about link targets: a target is asked of the
// system once (here it goes after the first report; the next report of the load still links
// to it, a job of a later load, without the memo, asks again and finds it gone).
TEST_F(ReportJobTest, TheJobsOfOneLoadAskAboutEachTargetOnce) {
  const auto memo = std::make_shared<FileExistsMemo>();
  const std::string text = "MAIN : defined at line 1 of " + source + "\n";
  ReportJob first = JobOf("REPORT_XREF", "1");
  first.existsMemo = memo;
  EXPECT_THAT(Targets(MarkupOnWorker(first, {}, text)), ElementsAre(source + ":1"));
  ::unlink(source.c_str());
  ReportJob second = JobOf("REPORT_XREF", "1");
  second.existsMemo = memo;
  EXPECT_THAT(Targets(MarkupOnWorker(second, {}, text)), ElementsAre(source + ":1"));
  ReportJob later = JobOf("REPORT_XREF", "1");
  EXPECT_THAT(Targets(MarkupOnWorker(later, {}, text)), IsEmpty());
}
