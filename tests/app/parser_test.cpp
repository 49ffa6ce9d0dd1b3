// The play-script parser: words and quoting, object references, time rounding and the lines it
// must refuse before anything runs.
#include "playscript/parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play::Command;
using play::Cond;
using play::ObjExpr;

// Keeps only the text of each word; the quoted flag is lost here, so tests that need it call
// splitWords themselves. A refused line is recorded as a failure and whatever words were found are
// still returned.
std::vector<std::string> texts(std::string_view line) {
    std::vector<play::Word> words;
    std::string why;
    EXPECT_TRUE(play::splitWords(line, words, why)) << why;
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(w.text);
    return out;
}

// Parses a script of one command and hands that command back. On failure it returns a default
// Command, so the test goes on with its other checks after the failure is recorded. A whole repeat
// block would also count as one command.
Command one(std::string_view line) {
    play::Script s;
    play::ParseError e;
    EXPECT_TRUE(play::parseScript(line, s, e)) << line << ": " << e.why;
    if (s.commands.size() != 1) {
        ADD_FAILURE() << "expected one command for " << line;
        return {};
    }
    return s.commands.front();
}

TEST(PlayWords, QuotesGroupSpacesAndEscapeQuotes) {
    EXPECT_EQ(texts(R"(click "Unlock Level With 100")"),
              (std::vector<std::string>{"click", "Unlock Level With 100"}));
    EXPECT_EQ(texts(R"(text Label "say \"hi\" now")"),
              (std::vector<std::string>{"text", "Label", "say \"hi\" now"}));
    EXPECT_EQ(texts("  wait\t 0.5  "), (std::vector<std::string>{"wait", "0.5"}));
    // An empty pair of quotes still makes a word, which is how a script can ask for an empty text.
    EXPECT_EQ(texts(R"(text A "")"), (std::vector<std::string>{"text", "A", ""}));
    // spaces inside an offset are layout only
    EXPECT_EQ(texts("press Bowl+(1, -2)"), (std::vector<std::string>{"press", "Bowl+(1,-2)"}));

    std::vector<play::Word> w;
    std::string why;
    EXPECT_FALSE(play::splitWords(R"(text A "open)", w, why));
    // In the first word the quotes close before the offset, which is glued on without a space. The
    // flag is set only when the quotes enclose the entire word, as in the second.
    ASSERT_TRUE(play::splitWords(R"("a b"+(1,2) "whole")", w, why));
    EXPECT_FALSE(w[0].quoted);  // only partly quoted
    EXPECT_TRUE(w[1].quoted);
}

TEST(PlayWords, WaitRoundsUpWithoutFloatingPointNoise) {
    struct Case {
        double seconds;
        int frames;
    };
    // At 60 frames a second a part of a frame counts as a whole one: 0.01 s is 0.6 frames and
    // gives 1, 0.251 s is 15.06 and gives 16. A product that is whole on paper must not gain a
    // frame from rounding noise: 2.7 s is 162, not 163.
    const Case cases[] = {{0, 0},        {0.5, 30},   {2.7, 162}, {3, 180},  {0.01, 1},   {0.1, 6},
                          {1.0 / 60, 1}, {0.251, 16}, {1.3, 78},  {0.7, 42}, {10.05, 603}};
    for (const auto& c : cases) EXPECT_EQ(play::framesFor(c.seconds), c.frames) << c.seconds;
    EXPECT_EQ(one("wait 2.7").frames, 162);
    EXPECT_EQ(one("until scene A").frames, 1800);  // 30 s by default
    EXPECT_EQ(one("until scene A 0.5").frames, 30);
    EXPECT_EQ(one("move 1 2").frames, 15);  // 0.25 s by default
    EXPECT_EQ(one("drag A B 1").frames, 60);
}

TEST(PlayRefs, EveryReferenceFormParses) {
    // Wraps the reference in a click command to reach the parser through its public entry. If no
    // object came back, the default ObjExpr stands in, so the checks fail instead of reading an
    // empty optional.
    auto obj = [](std::string_view word) {
        return one(std::string("click ") + std::string(word)).obj.value_or(ObjExpr{});
    };
    ObjExpr e = obj("Bowl");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Name);
    EXPECT_EQ(e.names, std::vector<std::string>{"Bowl"});
    // Without #k the index is 1, the first object of that name; counting starts at 1 and #0 is
    // refused.
    EXPECT_EQ(e.index, 1);

    e = obj("Bowl#3");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Name);
    EXPECT_EQ(e.index, 3);

    e = obj("Canvas/Panel/Next");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Path);
    EXPECT_EQ(e.names, (std::vector<std::string>{"Canvas", "Panel", "Next"}));

    e = obj("\"A/B\"");  // quoted: one name with a slash in it
    EXPECT_EQ(e.kind, ObjExpr::Kind::Name);
    EXPECT_EQ(e.names, std::vector<std::string>{"A/B"});

    // A dot outside quotes makes it a field: the type stands before the first dot and each further
    // part becomes a path step, with its indices stored on that step.
    e = obj("Mixer.bowls[2]");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Field);
    EXPECT_EQ(e.field.type, "Mixer");
    ASSERT_EQ(e.field.path.size(), 1u);
    EXPECT_EQ(e.field.path[0].name, "bowls");
    EXPECT_EQ(e.field.path[0].indices, std::vector<int>{2});
    // No owner: the reference does not say which object carries the Mixer.
    EXPECT_FALSE(e.field.owner);

    // The part before :: says whose field it is, here the second object carrying a Drop. The type
    // is then given again for the field itself, so it shows up both in the owner and in
    // field.type.
    e = obj("@Drop#2::Drop._Col_Game_Object");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Field);
    ASSERT_TRUE(e.field.owner);
    EXPECT_EQ(e.field.owner->kind, ObjExpr::Kind::Carrier);
    EXPECT_EQ(e.field.owner->type, "Drop");
    EXPECT_EQ(e.field.owner->index, 2);
    EXPECT_EQ(e.field.type, "Drop");

    // named(...) keeps the inner field reference in e.field and changes only the kind. The type's
    // own trailing _5 must stay part of the name; only # begins an index.
    e = obj("named(@Donut_Collider_5#1::Donut_Collider_5._Col_Game_Object)");
    EXPECT_EQ(e.kind, ObjExpr::Kind::Named);
    ASSERT_TRUE(e.field.owner);
    EXPECT_EQ(e.field.owner->type, "Donut_Collider_5");
    EXPECT_EQ(e.field.path[0].name, "_Col_Game_Object");

    // Two indices in a row belong to one step, items, so the path has three steps and not four. To
    // the parser length is an ordinary step.
    e = obj("\"Sprinkle (1)\"::Ctrl.rec.items[0][1].length");
    ASSERT_TRUE(e.field.owner);
    EXPECT_EQ(e.field.owner->names, std::vector<std::string>{"Sprinkle (1)"});
    ASSERT_EQ(e.field.path.size(), 3u);
    EXPECT_EQ(e.field.path[1].indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(e.field.path[2].name, "length");

    const Command press = one("press \"Big Bowl\"+(0.5,-1)");
    EXPECT_FALSE(press.to.isPoint);
    EXPECT_EQ(press.to.obj.names, std::vector<std::string>{"Big Bowl"});
    EXPECT_FLOAT_EQ(press.to.offset.x, 0.5f);
    EXPECT_FLOAT_EQ(press.to.offset.y, -1.0f);

    const Command point = one("press -1.5 2");
    EXPECT_TRUE(point.to.isPoint);
    EXPECT_FLOAT_EQ(point.to.point.x, -1.5f);
}

TEST(PlayRefs, TargetsAndCallFormsAreToldApart) {
    Command d = one("drag 1 2 Bowl 0.5");
    EXPECT_TRUE(d.from.isPoint);
    EXPECT_FALSE(d.to.isPoint);
    EXPECT_EQ(d.frames, 30);
    d = one("drag Spoon 3 4");
    EXPECT_FALSE(d.from.isPoint);
    EXPECT_TRUE(d.to.isPoint);
    d = one("drag \"3\" 4 5");  // a quoted number is a name
    EXPECT_FALSE(d.from.isPoint);
    EXPECT_EQ(d.from.obj.names, std::vector<std::string>{"3"});

    // The word after Type.Operation is the argument. An object is present only when the second
    // word has the Type.Operation form.
    Command c = one("call Mixer.Add 3");
    EXPECT_FALSE(c.obj);
    EXPECT_EQ(c.str, "Mixer");
    EXPECT_EQ(c.op, "Add");
    EXPECT_TRUE(c.hasArg);
    // 0.5 has a dot too, but it is a number and must not be mistaken for Type.Operation with
    // Mixer.Add as the object.
    c = one("call Mixer.Add 0.5");
    EXPECT_FALSE(c.obj);
    c = one("call Bowl Mixer.Start");
    ASSERT_TRUE(c.obj);
    EXPECT_EQ(c.obj->names, std::vector<std::string>{"Bowl"});
    EXPECT_FALSE(c.hasArg);
    c = one("call Bowl Mixer.Add 2");
    ASSERT_TRUE(c.obj);
    EXPECT_EQ(c.arg.text, "2");
}

TEST(PlayConds, OptionalWordsAndTheUntilTimeout) {
    // The underscore leaves y unset, so y is not compared, and the last number is still read as
    // the tolerance.
    Command c = one("expect position Bowl 1 _ 0.2");
    EXPECT_EQ(c.cond.kind, Cond::Kind::Position);
    ASSERT_TRUE(c.cond.x);
    EXPECT_FALSE(c.cond.y);
    EXPECT_DOUBLE_EQ(c.cond.tol, 0.2);
    EXPECT_DOUBLE_EQ(one("expect position Bowl 1 2").cond.tol, 0.01);
    EXPECT_DOUBLE_EQ(one("expect rotation Bowl 90").cond.tol, 0.5);

    // in an until a word left over is the timeout; with two, the tolerance and the timeout
    c = one("until position Bowl 1 2 4");
    EXPECT_EQ(c.frames, 240);
    EXPECT_DOUBLE_EQ(c.cond.tol, 0.01);
    c = one("until position Bowl 1 2 0.5 4");
    EXPECT_EQ(c.frames, 240);
    EXPECT_DOUBLE_EQ(c.cond.tol, 0.5);
    // The timeout after a negated condition belongs to the until, not to the inner condition: 3 is
    // the expected value and 2 s gives 120 frames.
    c = one("until not field Mixer.count 3 2");
    EXPECT_EQ(c.cond.kind, Cond::Kind::Not);
    EXPECT_EQ(c.cond.inner->kind, Cond::Kind::Field);
    EXPECT_EQ(c.frames, 120);

    // state is short for a field of the type GameManager, so the condition carries the same field
    // reference as the long form.
    c = one("expect state _G_Order_Mode 1");
    EXPECT_EQ(c.cond.field.type, "GameManager");
    EXPECT_EQ(c.cond.field.path[0].name, "_G_Order_Mode");
}

TEST(PlayScriptParse, RepeatBlocksNest) {
    play::Script s;
    play::ParseError e;
    ASSERT_TRUE(
        play::parseScript("repeat 2\n  frames 1\n  repeat 3\n    frames 2\n  end\nend\necho done\n", s, e));
    ASSERT_EQ(s.commands.size(), 2u);
    const Command& outer = s.commands[0];
    EXPECT_EQ(outer.kind, Command::Kind::Repeat);
    EXPECT_EQ(outer.frames, 2);
    ASSERT_EQ(outer.body.size(), 2u);
    EXPECT_EQ(outer.body[1].kind, Command::Kind::Repeat);
    ASSERT_EQ(outer.body[1].body.size(), 1u);
    EXPECT_EQ(outer.body[1].body[0].line, 4);
    EXPECT_EQ(s.commands[1].line, 7);
}

TEST(PlayScriptParse, TheFirstBadLineIsNamed) {
    // reasonPart is a fragment, so the wording of a message can change around it. The line is
    // where the mistake belongs: comments and blank lines count, and a block that is never closed
    // is blamed on its repeat, not on the last line.
    struct Case {
        const char* script;
        int line;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", 2, "unknown command"},
        {"# note\n\nwait -1\n", 3, "seconds"},
        {"frames 1.5", 1, "whole number"},
        {"expect text A \"unclosed", 1, "quote"},
        {"expect exists A maybe", 1, "true or false"},
        {"expect position A 1", 1, "operand"},
        {"expect matches A \"(\"", 1, "regular expression"},
        {"expect bogus A", 1, "unknown condition"},
        {"expect shown A true extra", 1, "operand"},
        {"until scene A soon", 1, "timeout"},
        {"set pref Coins int 1.5", 1, "not an int"},
        {"set pref Coins double 1", 1, "int, float or string"},
        {"key home", 1, "back"},
        {"click A#0", 1, "#k"},
        {"click Ctrl.list[x]", 1, "index"},
        {"press Bowl+(1)", 1, "offset"},
        {"call Mixer", 1, "Type.Operation"},
        {"echo a\nend\n", 2, "without a repeat"},
        {"frames 1\nrepeat 2\nframes 1\n", 2, "without end"},
        {"release now", 1, "operand"},
    };
    for (const auto& c : cases) {
        play::Script s;
        play::ParseError e;
        EXPECT_FALSE(play::parseScript(c.script, s, e)) << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_NE(e.why.find(c.reasonPart), std::string::npos) << c.script << " -> " << e.why;
    }
}

}  // namespace
