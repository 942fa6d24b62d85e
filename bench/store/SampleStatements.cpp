#include "store/SampleStatements.h"

#include <string>
#include <vector>

#include "store/SeededRandom.h"

namespace vantaro::bench {
namespace {

using Words = std::vector<std::string>;

struct SubjectWords {
    std::string subject;
    Words topics;
};

const std::vector<SubjectWords>& Subjects() {
    static const std::vector<SubjectWords> subjects = {
        {"Maths", {"fractions", "place value", "times tables", "measuring angles", "long division", "word problems"}},
        {"English", {"persuasive writing", "reading comprehension", "spelling", "poetry", "speech punctuation"}},
        {"Science", {"fair tests", "the water cycle", "forces", "electrical circuits", "living things"}},
        {"History", {"the Romans", "using sources", "the Victorians", "timelines", "ancient Egypt"}},
        {"Geography", {"map reading", "rivers", "volcanoes", "the local area", "climate zones"}},
        {"Art & Design", {"observational drawing", "colour mixing", "printing", "sculpture"}},
        {"Music", {"keeping a steady beat", "composing", "singing in parts", "reading notation"}},
        {"Physical Education", {"gymnastics", "team games", "swimming", "dance sequences"}},
        {"Computing", {"debugging programs", "staying safe online", "using loops", "presentations"}},
        {"French", {"greetings", "numbers", "describing people", "asking questions"}},
    };
    return subjects;
}

const Words& Bands() {
    static const Words bands = {"Working towards", "Expected", "Greater depth"};
    return bands;
}

// Openings for each band, lowest first; {t} stands for the topic.
const std::vector<Words>& Patterns() {
    static const std::vector<Words> patterns = {
        {"With support, <they> <is/are> beginning to understand {t}.",
         "<Name> finds {t} difficult and needs regular practice.",
         "<They> <has/have> made a start with {t} and should keep practising at home.",
         "<Name> needs help to organise <their> ideas about {t}.",
         "<Their> confidence in {t} is growing slowly."},
        {"<Name> has a secure understanding of {t}.",
         "<They> <works/work> well on {t} and <explains/explain> <their> thinking.",
         "<Full name> has made good progress in {t} this term.",
         "<They> <was/were> proud of <their> work on {t}.",
         "<Name> applies what <they> <has/have> learnt about {t} with care."},
        {"<Name> shows real depth in {t} and helps others understand it.",
         "<They> <goes/go> beyond the lesson in {t} and <challenges/challenge> <themselves>.",
         "<Their> work on {t} is of a very high standard.",
         "<Full name> explains {t} clearly to <their> classmates.",
         "<They> <is/are> ready for harder work in {t}."},
    };
    return patterns;
}

// Statements for any subject, lowest band first.
const std::vector<Words>& AnySubject() {
    static const std::vector<Words> statements = {
        {"<Name> finds it hard to settle and needs reminders to stay on task.",
         "<They> <is/are> learning to ask for help when <they> <needs/need> it.",
         "<Their> homework is not always handed in on time."},
        {"<Name> listens well and takes an active part in lessons.",
         "<They> <works/work> well with others and <supports/support> <their> classmates.",
         "<Their> homework is completed carefully and on time."},
        {"<Name> is a thoughtful, independent learner who sets <themselves> high standards.",
         "<They> <leads/lead> group work with maturity and <listens/listen> to others.",
         "<Full name> is a credit to the class."},
    };
    return statements;
}

std::string WithTopic(const std::string& pattern, const std::string& topic) {
    std::string text = pattern;
    const std::size_t at = text.find("{t}");
    if (at != std::string::npos) text.replace(at, 3, topic);
    return text;
}

}  // namespace

StatementBank SampleStatementBank(int count) {
    SeededRandom random(0x5747454D454E54ULL);
    StatementBank bank;
    for (int i = 0; i < count; ++i) {
        const auto band = static_cast<std::size_t>(random.Below(static_cast<int>(Bands().size())));
        if (random.Chance(10)) {
            bank.Insert(bank.Size(), {"", Bands()[band], random.Pick(AnySubject()[band]), {}});
            continue;
        }
        const SubjectWords& subject = random.Pick(Subjects());
        const std::string& topic = random.Pick(subject.topics);
        std::string text = WithTopic(random.Pick(Patterns()[band]), topic);
        if (band > 0 && random.Chance(30)) text += " Well done!";
        bank.Insert(bank.Size(), {subject.subject, Bands()[band], text, {topic}});
    }
    return bank;
}

}  // namespace vantaro::bench
