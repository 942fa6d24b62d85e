// The report checker on a class's worth of realistic report texts, checked with the system's
// British English dictionary: half of them clean (many written to tempt a false alarm), half with
// slips planted of a known kind and place. Prints how many slips of each kind were found (recall)
// and how many findings of each kind were real (precision).

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "domain/ReportCheck.h"
#include "spelling/HunspellChecker.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// One slip put into a report on purpose: the kind of fault the checker should report, and the
// exact text it should report as found. A finding catches the slip only if both its kind and its
// found text are equal to these.
struct Planted {
    ReportFault fault;
    // For a NoEndMark slip this is empty, so only a finding whose found text is also empty can
    // catch it. DoubleSpace slips expect the two spaces themselves.
    const char* found;
};

// One report text, the first name of the pupil it is about, and the slips planted in it. An empty
// slips list marks a clean text, which is counted apart in the clean-text figures.
struct Report {
    // Must equal the first name of an entry in kPupils, or the test stops at the lookup's ASSERT.
    const char* pupil;
    const char* text;
    // A text with two slips of one kind, such as "He'll" and "his", needs two entries, since each
    // finding can catch only one slip.
    std::vector<Planted> slips;
};

// A class member as the checker is told of it. The first and last names are joined into the full
// name, and girl chooses which set of pronouns is given as not fitting.
struct Pupil {
    const char* first;
    const char* last;
    bool girl;
};

// Several first names are also ordinary words, months, seasons, colours, book titles or staff
// names, such as Will, May, Summer, Amber, Matilda and Jordan. The clean texts use them in those
// other senses. Other names carry an apostrophe, a hyphen or the Latin-1 ë, and no two first names
// are the same.
const Pupil kPupils[] = {
    {"Amy", "Lee", true},
    {"Tom", "Brown", false},
    {"Sophie", "Turner", true},
    {"Zo\xEB" "", "Martin", true},
    {"Mary-Jane", "Clarke", true},
    {"Will", "Harris", false},
    {"May", "Robinson", true},
    {"Amber", "Khan", true},
    {"Henry", "Walker", false},
    {"Grace", "Evans", true},
    {"Holly", "Wright", true},
    {"Summer", "Patel", true},
    {"Patrick", "O'Neill", false},
    {"D'Arcy", "Hughes", false},
    {"Jordan", "Smith", false},
    {"Charlie", "Green", false},
    {"Alice", "Ward", true},
    {"Jack", "Thompson", false},
    {"Leo", "Scott", false},
    {"Ruby", "Hall", true},
    {"Matilda", "Cooper", true},
    {"Mark", "Davies", false},
    {"Ella", "Wood", true},
    {"Oliver", "Price", false},
    {"Jasmine", "Ali", true},
    {"Victoria", "Bell", true},
    {"Florence", "Baker", true},
};

// The year's other names: subjects, forms and staff.
const char* const kYearNames[] = {"English", "Maths", "Science", "History", "Geography", "Art", "Music", "PE",
                                  "French", "Computing", "RE", "Design and Technology", "Year 5", "Year 6",
                                  "Helen Jordan", "David Grant"};

// The texts fall into groups: clean plain texts, clean texts written to tempt a false alarm, texts
// with planted slips, and texts written later, both clean and with slips. A text inside a slip
// group with an empty list, such as the volcanos one or "term.Her", still counts as clean. Found
// texts are given exactly as written, such as "Mary Jane" without its hyphen and "can Can" with
// its capital.
const Report kReports[] = {
    // clean, plain
    {"Amy", "Amy has made a confident start to Year 6. She listens carefully and her written work is neat and well organised.", {}},
    {"Tom", "Tom works hard in Maths and can now add and subtract fractions with different denominators. He should practise his times tables at home.", {}},
    {"Sophie", "Sophie reads widely and talks about her books with real enthusiasm. Her next step is to use more varied punctuation in her writing.", {}},
    {"Zo\xEB" "", "Zo\xEB" " is a kind and thoughtful member of the class. She has grown in confidence this year and now shares her ideas in discussions.", {}},
    {"Mary-Jane", "Mary-Jane has worked hard on her handwriting, which is now joined and fluent. She is always ready to help others.", {}},
    {"Will", "Will has shown great determination in PE this year. He is a reliable team player and encourages those around him.", {}},
    {"May", "May has produced some lovely artwork this term, especially her observational drawings. She takes great care over detail.", {}},
    {"Amber", "Amber is an enthusiastic scientist who asks thoughtful questions. She records her results clearly and draws sensible conclusions.", {}},
    {"Henry", "Henry has made steady progress in reading. He now reads aloud with expression and can explain how a character feels.", {}},
    {"Grace", "Grace has been a positive role model this year. She works well independently and in groups, and her homework is always complete.", {}},
    {"Holly", "Holly has enjoyed our Geography topic on rivers and can describe how a meander forms. She should now check her spelling carefully.", {}},
    {"Summer", "Summer is a cheerful pupil who tries hard in every lesson. She has improved her mental arithmetic considerably.", {}},
    {"Patrick", "Patrick has a good understanding of place value and uses it to solve problems. He needs to show his working more clearly.", {}},
    {"D'Arcy", "D'Arcy contributes well to class discussions and listens respectfully to others. He has made good progress in his reading.", {}},
    {"Jordan", "Jordan has settled well into the class and made some good friendships. He is beginning to take more care with presentation.", {}},
    {"Charlie", "Charlie is a creative writer with a good ear for dialogue. He now needs to plan his stories more carefully before he begins.", {}},
    {"Alice", "Alice has worked with real focus this year. Her knowledge of number facts is secure and she explains her reasoning clearly.", {}},
    {"Jack", "Jack enjoys practical work in Science and handles equipment sensibly. He is learning to write up his investigations in more detail.", {}},
    {"Leo", "Leo has a lively imagination and his stories are full of interesting ideas. He would benefit from reading more at home.", {}},
    {"Ruby", "Ruby is polite, organised and always ready to learn. She has made excellent progress in French and speaks with a good accent.", {}},
    {"Matilda", "Matilda has worked hard to improve her times tables and now recalls them quickly. She should be very proud of her progress.", {}},
    {"Mark", "Mark has been a helpful member of the class and often volunteers for jobs. His reading comprehension has improved well.", {}},
    {"Ella", "Ella sings beautifully and performed confidently in the school choir. She is growing in confidence in Music lessons.", {}},
    {"Oliver", "Oliver has a good grasp of grammar and uses a range of conjunctions. He is encouraged to read more challenging books.", {}},
    {"Amy", "Amy can identify the features of a persuasive letter and used them well in her own writing about school uniform.", {}},
    {"Tom", "Tom has taken part enthusiastically in Computing lessons and can write simple programs using loops. Well done, Tom!", {}},
    {"Sophie", "Sophie has made good progress in Design and Technology, designing and making a moving toy with a cam mechanism.", {}},
    {"Jack", "Jack's attendance has been excellent this year, and his punctuality is a credit to him.", {}},
    {"Grace", "Grace should continue to read every night and to practise her spellings. She has had a very successful year.", {}},
    {"Leo", "In History Leo researched life in Roman Britain and presented his findings to the class with confidence.", {}},
    {"Ella", "Ella's mathematical reasoning is developing well; she can explain why a method works, not just how.", {}},
    {"Oliver", "Oliver has had a good year. He is kind, helpful and a pleasure to teach.", {}},
    {"Mark", "Mark, you should be proud of your effort this year. Keep reading and keep asking questions!", {}},
    {"Matilda", "Matilda uses a wide vocabulary in her writing, e.g. \"exhilarated\" and \"reluctant\", and punctuates speech accurately.", {}},
    {"Amber", "Amber finds long division difficult, i.e. she is not yet secure with the method, but she perseveres.", {}},
    {"Henry", "Henry had had a difficult start to the year but has settled well and now works hard.", {}},
    // clean, written to tempt
    {"Amy", "Amy read Matilda by Roald Dahl and wrote a thoughtful book review.", {}},
    {"Tom", "Tom has studied Henry VIII and can explain why he broke with the Church in Rome.", {}},
    {"Sophie", "Sophie enjoyed our work on Grace Darling and wrote a diary entry as if she were there.", {}},
    {"Alice", "Alice took part in the Christmas Carol Concert and sang a solo beautifully.", {}},
    {"Zo\xEB" "", "Zo\xEB" " played a lively piece in G major at the Summer Concert.", {}},
    {"Jack", "Jack was a fantastic narrator in our production of Alice in Wonderland.", {}},
    {"Ruby", "Ruby wrote a lovely poem for St Patrick's Day and read it to the class.", {}},
    {"Grace", "Grace has worked closely with Mrs Jordan in Music and is learning to play the clarinet.", {}},
    {"Holly", "Holly's attendance dropped in May but has improved since June.", {}},
    {"Ella", "Ella's effort in Maths is rated Amber, and she should ask for help when she is stuck.", {}},
    {"Oliver", "Effort: Amber. Attainment: Green. Oliver must now try to complete his homework on time.", {}},
    {"Tom", "May I suggest that Tom reads for twenty minutes every evening?", {}},
    {"Leo", "Will Leo keep up this excellent effort next year? I am sure he will.", {}},
    {"Charlie", "Charlie has enjoyed reading Charlie and the Chocolate Factory and wrote a new ending for it.", {}},
    {"Amber", "Amber studied Macbeth and can explain why he feels guilty after the murder.", {}},
    {"Holly", "Holly worked with her partner, who explained his method for long multiplication very clearly.", {}},
    {"Sophie", "Sophie wrote a letter to the author asking about his inspiration for the story.", {}},
    {"Grace", "Grace listened carefully when Mr Grant explained his rules for the game.", {}},
    {"Amy", "Amy read about Kensuke. She described how he survived alone on the island.", {}},
    {"Summer", "Summer has worked hard all through the Summer term and deserves her award.", {}},
    {"Patrick", "Patrick is working at the expected standard in English, approx. two terms ahead of last year.", {}},
    {"D'Arcy", "D'Arcy brought in photographs, maps, letters etc. for our local history display.", {}},
    {"Jordan", "Jordan's lessons are at 9 a.m. and 1 p.m. on Tuesdays, and he attends them all.", {}},
    {"Matilda", "Matilda tried hard... and in the end she solved the puzzle herself.", {}},
    {"Will", "Will's brother Sam helped him build the model, and he was very proud of it.", {}},
    {"Henry", "Henry performed the role of King Henry in our Tudor assembly with real presence.", {}},
    {"Mark", "Mark enjoyed designing a poster for the Autumn Fair and selling cakes at the stall.", {}},
    {"May", "May enjoyed her trip to the Science Museum in London in March.", {}},
    {"Alice", "Alice has shown that she can persevere, and she has made excellent progress.", {}},
    {"Ella", "Ella has studied the work of Grace Nichols and written poems in her style.", {}},
    {"Ruby", "Ruby wrote about Florence Nightingale and how she improved conditions in hospitals.", {}},
    {"Oliver", "Oliver can read and write numbers in Roman numerals, e.g. XIV and XIX.", {}},
    {"Jack", "Jack researched Queen Victoria and wrote about her long reign.", {}},
    {"Ruby", "Ruby's grandad visited to talk about his life as a miner, and Ruby asked excellent questions.", {}},
    {"Jasmine", "Jasmine has made very good progress in French and Spanish this year.", {}},
    {"Amy", "Amy's character, Jack Frost, was brought to life with vivid description.", {}},
    {"Tom", "Tom, can you keep reading every night? I know you can.", {}},
    {"Mary-Jane", "Mary-Jane's Mary Seacole project was outstanding, and she presented it with confidence.", {}},
    {"Summer", "Summer played the part of Holly the elf in our Christmas play and remembered all her lines.", {}},
    {"Sophie", "Sophie can now count to twenty in French and name the days of the week.", {}},
    {"Henry", "Henry enjoyed the book Matilda and wrote a persuasive review of it.", {}},
    {"Will", "Will should look at Mrs Holly's feedback and act on it.", {}},
    {"Alice", "Alice worked with her grandmother on a family tree and found out about her great-grandfather's life.", {}},
    {"Grace", "Grace's final mark was 7/10 on the test, and her target for next year is 8/10.", {}},
    // slips
    {"Amy", "Amy has worked hard this year and Tom has made good progress in his reading.", {{ReportFault::OtherPupilsName, "Tom"}}},
    {"Tom", "Tom has had a good year. Sophie should now focus on her handwriting.", {{ReportFault::OtherPupilsName, "Sophie"}}},
    {"Sophie", "Sophie enjoys Science and Jack asks thoughtful questions.", {{ReportFault::OtherPupilsName, "Jack"}}},
    {"Zo\xEB" "", "Zo\xEB" " is a kind friend to Amber and always includes others.", {{ReportFault::OtherPupilsName, "Amber"}}},
    {"Grace", "Grace has worked hard. Zoe has made good progress this term.", {{ReportFault::OtherPupilsName, "Zoe"}}},
    {"Holly", "Holly and Mary Jane worked well together on their project.", {{ReportFault::OtherPupilsName, "Mary Jane"}}},
    {"Leo", "Leo has made progress, and Mary-Jane is now confident with fractions.", {{ReportFault::OtherPupilsName, "Mary-Jane"}}},
    {"Jack", "Jack has settled well. Darcy is a reliable member of the team.", {{ReportFault::OtherPupilsName, "Darcy"}}},
    {"Oliver", "Oliver has enjoyed Art this year. Amy Lee's paintings are full of colour.", {{ReportFault::OtherPupilsName, "Amy Lee"}}},
    {"Mark", "Mark is a kind boy. Henry's reading has come on well this year.", {{ReportFault::OtherPupilsName, "Henry"}}},
    {"Ella", "Ella has worked well with Ruby Hall in Science, and Ruby's results are excellent.", {{ReportFault::OtherPupilsName, "Ruby Hall"}}},
    {"Charlie", "Charlie has tried hard in PE. Will is a good team player.", {{ReportFault::OtherPupilsName, "Will"}}},
    {"Alice", "Alice has had a lovely year. Patrick should continue to read every night.", {{ReportFault::OtherPupilsName, "Patrick"}}},
    {"Matilda", "Matilda is polite and hard-working. Ella has a good eye for detail in her drawings.", {{ReportFault::OtherPupilsName, "Ella"}}},
    {"Summer", "Summer's writing has improved this term, and Jordan now uses paragraphs well.", {{ReportFault::OtherPupilsName, "Jordan"}}},
    {"May", "May has made good progress. Grace must now learn her number bonds.", {{ReportFault::OtherPupilsName, "Grace"}}},
    {"Sophie", "Sohpie has worked hard in Maths this year and is more confident with fractions.", {{ReportFault::MisspeltName, "Sohpie"}}},
    {"Matilda", "Mathilda reads with expression and enjoys sharing books with her friends.", {{ReportFault::MisspeltName, "Mathilda"}}},
    {"Zo\xEB" "", "Zoe has made a good start in French and speaks with confidence.", {{ReportFault::MisspeltName, "Zoe"}}},
    {"Oliver", "Olvier has become more confident when speaking in front of the class.", {{ReportFault::MisspeltName, "Olvier"}}},
    {"Jasmine", "Jasmin has a good understanding of fractions and decimals.", {{ReportFault::MisspeltName, "Jasmin"}}},
    {"Patrick", "This year Partick has enjoyed our topic on the Romans.", {{ReportFault::MisspeltName, "Partick"}}},
    {"Amy", "[Name] has made a confident start to the year and works hard in every lesson.", {{ReportFault::Placeholder, "[Name]"}}},
    {"Tom", "Tom needs to [insert target] in order to make further progress.", {{ReportFault::Placeholder, "[insert target]"}}},
    {"Sophie", "{name} has made good progress in reading this term.", {{ReportFault::Placeholder, "{name}"}}},
    {"Zo\xEB" "", "Zo\xEB" " has worked hard in XXX this year and should be proud.", {{ReportFault::Placeholder, "XXX"}}},
    {"Will", "*name* has shown great enthusiasm for Science.", {{ReportFault::Placeholder, "*name*"}}},
    {"May", "May has improved her handwriting and (name) should keep practising.", {{ReportFault::Placeholder, "(name)"}}},
    {"Amber", "Amber's next target is to ____ when writing longer pieces.", {{ReportFault::Placeholder, "____"}}},
    {"Henry", "Henry is a kind boy and he/she always helps others.", {{ReportFault::Placeholder, "he/she"}}},
    {"Grace", "Grace works hard and takes pride in his/her work.", {{ReportFault::Placeholder, "his/her"}}},
    {"Holly", "N. has worked hard this term and made good progress.", {{ReportFault::Placeholder, "N."}}},
    {"Summer", "Summer is a pleasure to teach and <PUPIL> always tries her best.", {{ReportFault::Placeholder, "<PUPIL>"}}},
    {"Jordan", "Jordan has made good progress, and <PUPIL'S> reading is more fluent.", {{ReportFault::Placeholder, "<PUPIL'S>"}}},
    {"Leo", "Leo should now work on his [TARGET] before the end of the year.", {{ReportFault::Placeholder, "[TARGET]"}}},
    {"Ruby", "NAME has had a successful year in Maths.", {{ReportFault::Placeholder, "NAME"}}},
    {"Amy", "Amy has worked hard and he is now more confident in Maths.", {{ReportFault::WrongPronoun, "he"}}},
    {"Sophie", "Sophie enjoys reading. He'll need to practise his spellings over the summer.", {{ReportFault::WrongPronoun, "He'll"}, {ReportFault::WrongPronoun, "his"}}},
    {"Grace", "Grace is a kind pupil. He has made excellent progress in Science.", {{ReportFault::WrongPronoun, "He"}}},
    {"Tom", "Tom has worked hard in Science. She'd benefit from reading more at home.", {{ReportFault::WrongPronoun, "She'd"}}},
    {"Henry", "Henry has shown great effort, and she is proud of her achievements.", {{ReportFault::WrongPronoun, "she"}, {ReportFault::WrongPronoun, "her"}}},
    {"Ella", "Ella writes with flair, and his stories are enjoyed by the whole class.", {{ReportFault::WrongPronoun, "his"}}},
    {"Charlie", "Charlie works well in groups. She's a good listener and helps others.", {{ReportFault::WrongPronoun, "She's"}}},
    {"Ruby", "Ruby has made good progress this year. He's especially confident in Maths.", {{ReportFault::WrongPronoun, "He's"}}},
    {"Mark", "Mark is a quiet member of the class, but she always completes her work.", {{ReportFault::WrongPronoun, "she"}, {ReportFault::WrongPronoun, "her"}}},
    {"Amy", "Amy has worked hard and can can now explain her methods clearly.", {{ReportFault::RepeatedWord, "can can"}}},
    {"Tom", "Tom has made good progress in the the spring term.", {{ReportFault::RepeatedWord, "the the"}}},
    {"Sophie", "Sophie can Can explain her thinking clearly.", {{ReportFault::RepeatedWord, "can Can"}}},
    {"Grace", "Grace reads with confidence and and expression.", {{ReportFault::RepeatedWord, "and and"}}},
    {"Jack", "Jack has improved his his presentation this year.", {{ReportFault::RepeatedWord, "his his"}}},
    {"Holly", "Holly is making good progress in french and enjoys speaking it.", {{ReportFault::SmallLetter, "french"}}},
    {"Leo", "Leo has worked hard in english this year.", {{ReportFault::SmallLetter, "english"}}},
    {"Alice", "Alice says i love Science, and it shows in her work.", {{ReportFault::SmallLetter, "i"}}},
    {"Patrick", "Patrick attends the homework club every monday.", {{ReportFault::SmallLetter, "monday"}}},
    {"Mark", "Mark has enjoyed learning about the romans and their army.", {{ReportFault::SmallLetter, "romans"}}},
    {"Oliver", "Oliver has worked hard. his reading has improved a great deal.", {{ReportFault::NoCapital, "his"}}},
    {"Summer", "Summer is kind. she always helps others in the class.", {{ReportFault::NoCapital, "she"}}},
    {"Charlie", "Charlie has tried hard, e.g. in Maths. he now needs to learn his tables.", {{ReportFault::NoCapital, "he"}}},
    {"Ella", "Ella has made good progress.  She should keep reading at home.", {{ReportFault::DoubleSpace, "  "}}},
    {"Jordan", "Jordan works hard and is  a pleasure to teach.", {{ReportFault::DoubleSpace, "  "}}},
    {"Will", "Will has made excellent progress this year", {{ReportFault::NoEndMark, ""}}},
    {"D'Arcy", "D'Arcy is a kind boy who always helps others", {{ReportFault::NoEndMark, ""}}},
    {"Amy", "Amy has made a good start to the year and her writting is neat.", {{ReportFault::Misspelt, "writting"}}},
    {"Tom", "Tom has been a pleasure to teach and has acheived a great deal.", {{ReportFault::Misspelt, "acheived"}}},
    {"Sophie", "Sophie is a confident reader and her comprehension is excelent.", {{ReportFault::Misspelt, "excelent"}}},
    {"Zo\xEB" "", "Zo\xEB" " has worked hard this year and should be very proud of her progess.", {{ReportFault::Misspelt, "progess"}}},
    {"Will", "Will is begining to use paragraphs in his writing.", {{ReportFault::Misspelt, "begining"}}},
    {"Henry", "Henry needs to practise his spellings and tables more regulary.", {{ReportFault::Misspelt, "regulary"}}},
    {"Grace", "Grace has a good understanding of fractions and is very enthusiastic in lessons. She is definately ready for Year 7.", {{ReportFault::Misspelt, "definately"}}},
    {"Holly", "Holly has been a reliable member of the class and her behaviour is exellent.", {{ReportFault::Misspelt, "exellent"}}},
    {"Summer", "Summer participates well in discussions and her arguements are well reasoned.", {{ReportFault::Misspelt, "arguements"}}},
    {"Patrick", "Patrick has become more independant this year.", {{ReportFault::Misspelt, "independant"}}},
    {"Jordan", "Jordan's handwriting has improved and his presentaion is much neater.", {{ReportFault::Misspelt, "presentaion"}}},
    {"Charlie", "Charlie works hard and is very sucessful in PE.", {{ReportFault::Misspelt, "sucessful"}}},
    {"Matilda", "Matilda's Geography project on volcanos was a highlight of her year.", {}},
    {"Jack", "Jack is a kind boy. Amber helped him with his fractions, and Tom checked his work.", {{ReportFault::OtherPupilsName, "Amber"}, {ReportFault::OtherPupilsName, "Tom"}}},
    {"Ruby", "Ruby has worked hard. He needs to learn her number bonds.", {{ReportFault::WrongPronoun, "He"}}},
    {"Alice", "Alice is a kind girl and Sophie Turner is her best friend.", {{ReportFault::OtherPupilsName, "Sophie Turner"}}},
    {"Leo", "Leo and Grace worked well together on the volcano project.", {{ReportFault::OtherPupilsName, "Grace"}}},
    {"Henry", "Henry has worked well with XXX this term.", {{ReportFault::Placeholder, "XXX"}}},
    {"Ella", "Ella has had a good year. [Insert strengths here] She should now work on her spelling.", {{ReportFault::Placeholder, "[Insert strengths here]"}}},
    {"Oliver", "Oliver listens well and he/she is always polite.", {{ReportFault::Placeholder, "he/she"}}},
    // written after the checker was tuned to the texts above
    {"Victoria", "Victoria has a real flair for drama and gave a memorable performance in our end of year show.", {}},
    {"Florence", "Florence has researched the Great Fire of London and wrote a vivid newspaper report about it.", {}},
    {"Jasmine", "Jasmine is a conscientious pupil whose homework is always handed in on time. Her reading age has risen by a year.", {}},
    {"Tom", "Tom's swimming has improved greatly; he can now swim 25 metres unaided.", {}},
    {"Amber", "Amber has enjoyed Forest School on Wednesday afternoons and has learnt to build a shelter.", {}},
    {"Leo", "Leo has been working towards his Level 2 certificate in Computing.", {}},
    {"Holly", "Holly took on the role of Mary in the Nativity and sang confidently.", {}},
    {"Mark", "Mark's target for the Autumn term is to use capital letters consistently.", {}},
    {"Grace", "During Black History Month Grace researched Rosa Parks and presented a moving assembly.", {}},
    {"Charlie", "Charlie worked with Mr Grant on his reading and is now a more fluent reader.", {}},
    {"Ella", "Ella wrote a persuasive speech as Goldilocks, explaining why she entered the bears' house.", {}},
    {"Oliver", "Oliver can order numbers to 1,000 and round them to the nearest 10 and 100.", {}},
    {"Alice", "Alice's knowledge of the Tudors is impressive; she can name all six of Henry VIII's wives.", {}},
    {"Sophie", "Sophie has joined the school council and represents her class with maturity.", {}},
    {"Jack", "Jack has been a good friend to others this year. He shares and takes turns well.", {}},
    {"Zo\xEB" "", "Zo\xEB" "'s drawing of a Tudor rose was chosen for the display in the hall.", {}},
    {"Patrick", "Patrick's dad came in to talk about his job as a paramedic, and Patrick was very proud.", {}},
    {"May", "May has used the library at lunchtime to research the Ancient Egyptians.", {}},
    {"D'Arcy", "In RE, D'Arcy compared the Christian and Hindu creation stories thoughtfully.", {}},
    {"Ruby", "Ruby should aim to read for at least twenty minutes a day over the holidays.", {}},
    {"Summer", "Summer's reading record shows she has read a wide range of authors, including Jacqueline Wilson and Michael Morpurgo.", {}},
    {"Matilda", "Matilda has been awarded a Headteacher's award for kindness this term.", {}},
    {"Will", "Will's times table knowledge is now secure up to 12 x 12.", {}},
    {"Henry", "Henry has improved his stamina in cross-country and came third in the Year 6 race.", {}},
    {"Jordan", "Jordan has enjoyed playing the drums and performed in the Spring Concert.", {}},
    {"Oliver", "Oliver has started to include fronted adverbials, such as \"Later that day,\", in his writing.", {}},
    {"Amy", "Amy, it has been a pleasure to teach you this year. Good luck in Year 7!", {}},
    {"Florence", "Florence has begun to learn the recorder and can play a simple tune in C major.", {}},
    {"Victoria", "Victoria enjoyed our trip to Warwick Castle in June, where she learnt about life in a medieval castle.", {}},
    {"Amber", "Amber has been Star of the Week twice this term for her excellent attitude.", {}},
    {"Jack", "Jack has enjoyed learning about Will Shakespeare and wrote his own sonnet.", {}},
    {"Sophie", "Sophie is a talented gymnast and represented the school at the county finals.", {}},
    // slips written after the tuning
    {"Florence", "Florence has a good grasp of fractions. Victoria is a reliable and kind member of the class.", {{ReportFault::OtherPupilsName, "Victoria"}}},
    {"Jasmine", "Jasmine has worked hard. Leo's confidence in Maths has grown.", {{ReportFault::OtherPupilsName, "Leo"}}},
    {"Tom", "Tom is a quiet but thoughtful pupil. He'll need to read over the summer, and she should practise her tables.", {{ReportFault::WrongPronoun, "she"}, {ReportFault::WrongPronoun, "her"}}},
    {"Mark", "Mark has been a pleasure to teach. [Add comment about reading]", {{ReportFault::Placeholder, "[Add comment about reading]"}}},
    {"Grace", "Grace is making steady progress in reading, but her writting needs more care.", {{ReportFault::Misspelt, "writting"}}},
    {"Oliver", "oliver has made a good start to the year.", {{ReportFault::NoCapital, "oliver"}}},
    {"Holly", "Holly has improved her presentation this year. she is now taking more care over her work.", {{ReportFault::NoCapital, "she"}}},
    {"Will", "Will has made great progress. xxx should now focus on his spelling.", {{ReportFault::Placeholder, "xxx"}}},
    {"Alice", "Alice enjoys PE and is a member of the netball team. Her target is to improve her her stamina.", {{ReportFault::RepeatedWord, "her her"}}},
    {"Leo", "Leo has enjoyed learning spanish this year.", {{ReportFault::SmallLetter, "spanish"}}},
    {"Ella", "Ella has worked hard on her handwriting and her presentation is much improved. Ella should be proud of his efforts.", {{ReportFault::WrongPronoun, "his"}}},
    {"Ruby", "Ruby has made excellent progress and Amy has been a great help to her.", {{ReportFault::OtherPupilsName, "Amy"}}},
    {"Charlie", "Charly has made a good start to the year and is keen to learn.", {{ReportFault::MisspeltName, "Charly"}}},
    {"Summer", "Summer has worked hard this term.Her spelling has improved.", {}},
    {"Henry", "Henry is a kind and helpful boy, and [he/she] is always polite.", {{ReportFault::Placeholder, "[he/she]"}}},
    {"Jack", "Jack has made great strides in reading and is now a confident, fluent reader who enjoys a wide range of books", {{ReportFault::NoEndMark, ""}}},
    {"Jordan", "Jordan has shown a real interest in history, especially the vikings.", {{ReportFault::SmallLetter, "vikings"}}},
    {"Matilda", "Matilda has become a more confident speaker, and she now regularly contributes in lessons. Her reading is fluent, but hes needs to check her writing.", {{ReportFault::Misspelt, "hes"}}},
    {"Amy", "Amy has worked well with Zoe and Grace on the class newspaper.", {{ReportFault::OtherPupilsName, "Zoe"}, {ReportFault::OtherPupilsName, "Grace"}}},
    {"Patrick", "Patrick is a polite and helpful member of the class; the the quality of his written work has improved.", {{ReportFault::RepeatedWord, "the the"}}},
    {"Zo\xEB" "", "Zo\xEB" " has a lovely singing voice and and performed a solo at the concert.", {{ReportFault::RepeatedWord, "and and"}}},
    {"Sophie", "Sophie is a popular member of the class and (child's name) is always willing to help.", {{ReportFault::Placeholder, "(child's name)"}}},
    {"May", "May has made progress in Maths and is beginning to recieve praise for her written work.", {{ReportFault::Misspelt, "recieve"}}},
    {"D'Arcy", "D'Arcy has enjoyed the Science topic on forces. Mary-Jane's report was also excellent.", {{ReportFault::OtherPupilsName, "Mary-Jane"}}},
    {"Will", "Will has worked hard this year. She has become much more confident in English.", {{ReportFault::WrongPronoun, "She"}}},
    {"Victoria", "Victoria is an excellent reader.  Her writing is imaginative and well structured.", {{ReportFault::DoubleSpace, "  "}}},
    {"Amber", "Amber has enjoyed learning about electricity and can build a simple circuit. Well done, Amba!", {{ReportFault::MisspeltName, "Amba"}}},
    {"Grace", "Grace has tried very hard in Maths this year and is more confident with her tables, but she needs to learn her number bonds to 20 by heart. Ruby has also improved.", {{ReportFault::OtherPupilsName, "Ruby"}}},
    {"Jack", "Jack has had a super year, and i hope he keeps reading over the summer.", {{ReportFault::SmallLetter, "i"}}},
    {"Oliver", "Oliver has had a fantastic year and should be very proud. Keep it up, ____!", {{ReportFault::Placeholder, "____"}}},
    {"Tom", "Tom enjoyed the trip to the Roman villa and wrote an informative recount. He has improved his use of paragraphs and conjuctions.", {{ReportFault::Misspelt, "conjuctions"}}},
};

// Gives each fault kind a short label for the printed table, the missed-slip lines and the failure
// traces. Any kind not listed prints as "other".
const char* KindName(ReportFault fault) {
    switch (fault) {
        case ReportFault::Misspelt: return "misspelt word";
        case ReportFault::Placeholder: return "placeholder";
        case ReportFault::OtherPupilsName: return "other pupil's name";
        case ReportFault::WrongPronoun: return "pronoun";
        case ReportFault::MisspeltName: return "own name misspelt";
        case ReportFault::RepeatedWord: return "repeated word";
        case ReportFault::SmallLetter: return "written small";
        case ReportFault::NoCapital: return "no capital";
        case ReportFault::DoubleSpace: return "two spaces";
        case ReportFault::NoEndMark: return "no end mark";
        default: return "other";
    }
}

// Counts for one fault kind. Planted and caught give recall; findings and real give precision.
// Caught and real count the same matches from two sides: once per slip and once per finding.
struct Tally {
    int planted = 0, caught = 0, findings = 0, real = 0;
};

double Share(int part, int whole) { return whole == 0 ? 1.0 : static_cast<double>(part) / whole; }

// Builds one checker from kPupils and kYearNames and runs it on every text in kReports. Each
// finding is matched against that text's planted slips. The test prints recall and precision for
// each fault kind and overall. It then asks for at least 0.9 of both, overall and for each kind,
// and for at most one clean text in twelve to be flagged.
TEST(ReportCheckTableTest, FindsNineInTenSlipsAndNineInTenFindingsAreReal) {
    TempDir folder;
    // The personal word list sits in a fresh temporary folder, so no words added in earlier runs
    // are known.
    const HunspellChecker dictionary("en_GB", HunspellChecker::SystemFolders(), (folder.path() / "words.txt").string());
    // Without a dictionary every word is known and nothing is found misspelt, so the test stops
    // here rather than print figures that mean nothing.
    ASSERT_TRUE(dictionary.HasDictionary()) << "hunspell-en-gb is installed with the build's packages";
    std::vector<ReportPupil> pupils;
    // The names list starts with subjects, forms and staff, and every pupil's full name is then
    // added to it, so the checker is given both kinds of name in one list.
    std::vector<std::string> names(std::begin(kYearNames), std::end(kYearNames));
    for (const Pupil& pupil : kPupils) {
        // The third field is the opposite set of pronouns to the pupil's own: the male ones for a
        // girl and the female ones for a boy. The WrongPronoun slips are planted from these sets.
        pupils.push_back({pupil.first, std::string(pupil.first) + " " + pupil.last,
                          pupil.girl ? std::vector<std::string>{"he", "him", "his", "himself"}
                                     : std::vector<std::string>{"she", "her", "hers", "herself"}});
        names.push_back(pupils.back().fullName);
    }
    // One checker serves every report; each Check call passes the pupil that text is about.
    const ReportTextChecker checker(pupils, names, &dictionary);

    std::map<ReportFault, Tally> tallies;
    // clean counts texts with no planted slips, and cleanFlagged counts those among them that had
    // any finding other than PronounOfOther. aboutOthers counts every PronounOfOther finding in
    // any text. cleanAsked counts clean texts whose only findings were PronounOfOther.
    int clean = 0, cleanFlagged = 0, aboutOthers = 0, cleanAsked = 0;
    for (const Report& report : kReports) {
        const ReportPupil* pupil = nullptr;
        // The lookup keeps the last match. The first names in kPupils are all different, so
        // exactly one pupil can match.
        for (const ReportPupil& candidate : pupils)
            if (candidate.firstName == report.pupil) pupil = &candidate;
        ASSERT_NE(pupil, nullptr) << report.pupil;
        std::vector<ReportFinding> findings = checker.Check(report.text, *pupil);
        // caught marks slips already matched, so two findings of one kind and text, such as two "
        // " findings, can't both claim one slip.
        std::vector<bool> caught(report.slips.size(), false);
        bool flagged = false, asked = false;
        for (const ReportFinding& finding : findings) {
            // A pronoun listed as probably about someone else is not scored. It is counted apart,
            // never makes a false alarm, and never catches a WrongPronoun slip.
            if (finding.fault == ReportFault::PronounOfOther) {
                ++aboutOthers;  // listed apart, as a question for the teacher
                asked = true;
                continue;
            }
            flagged = true;
            Tally& tally = tallies[finding.fault];
            ++tally.findings;
            bool real = false;
            // A finding is real when it has the same kind and exactly the same found text as a
            // slip not yet caught. In Sophie's "He'll ... his" text, a WrongPronoun finding on
            // "his" passes over the "He'll" slip and catches the second one.
            for (std::size_t i = 0; i < report.slips.size(); ++i)
                if (!caught[i] && report.slips[i].fault == finding.fault && finding.found == report.slips[i].found) {
                    caught[i] = real = true;
                    // Stopping at the first match lets one finding catch at most one slip.
                    break;
                }
            // A finding that matches no slip is printed as a false alarm but still counts in
            // findings, which lowers precision.
            if (real) ++tally.real;
            else std::printf("  false alarm in \"%s\": %s\n", report.text, ReportFindingText(finding).c_str());
        }
        // Every planted slip counts once toward its kind, caught or not, so a kind that is planted
        // but never found shows 0% recall and fails.
        for (std::size_t i = 0; i < report.slips.size(); ++i) {
            Tally& tally = tallies[report.slips[i].fault];
            ++tally.planted;
            if (caught[i]) ++tally.caught;
            else std::printf("  missed in \"%s\": %s \"%s\"\n", report.text, KindName(report.slips[i].fault), report.slips[i].found);
        }
        // A clean text with any scored finding counts only in cleanFlagged, even if it also had
        // PronounOfOther findings. cleanAsked takes only clean texts where PronounOfOther findings
        // were the only ones.
        if (report.slips.empty()) {
            ++clean;
            if (flagged) ++cleanFlagged;
            else if (asked) ++cleanAsked;
        }
    }

    // all sums the four counts over every kind. The overall shares therefore weigh each slip and
    // each finding equally, rather than averaging the shares of the kinds.
    Tally all;
    // The columns show planted slips and findings as counts, recall as caught over planted, and
    // precision as real over findings, each rounded to a whole percent.
    std::printf("%-20s %8s %7s %9s %10s\n", "kind", "planted", "found", "recall", "precision");
    // std::map orders the kinds by their enum value, so the rows come out in the same order on
    // every run.
    for (const auto& [fault, tally] : tallies) {
        std::printf("%-20s %8d %7d %8.0f%% %9.0f%%\n", KindName(fault), tally.planted, tally.findings,
                    100 * Share(tally.caught, tally.planted), 100 * Share(tally.real, tally.findings));
        all.planted += tally.planted, all.caught += tally.caught, all.findings += tally.findings, all.real += tally.real;
    }
    std::printf("%-20s %8d %7d %8.0f%% %9.0f%%\n", "all", all.planted, all.findings, 100 * Share(all.caught, all.planted),
                100 * Share(all.real, all.findings));
    std::printf("%zu texts, %d clean: %d clean texts flagged; %d pronouns listed as probably about someone else, "
                "%d clean texts with such a pronoun alone\n",
                std::size(kReports), clean, cleanFlagged, aboutOthers, cleanAsked);

    // A floor on the number of texts keeps the checks below from passing on a shrunken table.
    EXPECT_GE(std::size(kReports), 150u);
    // For example, 94 caught of 100 planted gives 0.94 and passes, while 89 of 100 fails.
    EXPECT_GE(Share(all.caught, all.planted), 0.9);
    EXPECT_GE(Share(all.real, all.findings), 0.9);
    // Written as a product to stay in whole numbers. With 120 clean texts, 10 flagged gives 120
    // and passes, while 11 gives 132 and fails.
    EXPECT_LE(cleanFlagged * 12, clean) << "at most one clean text in twelve flagged";
    // Each kind must also reach 0.9 on its own, so a kind with few slips can't hide behind the
    // others. NoEndMark has three slips here, so a single miss gives 0.67 and fails.
    for (const auto& [fault, tally] : tallies) {
        // Tags any failure with the kind's label, since the same two checks run for every kind.
        SCOPED_TRACE(KindName(fault));
        EXPECT_GE(Share(tally.caught, tally.planted), 0.9);
        EXPECT_GE(Share(tally.real, tally.findings), 0.9);
    }
}

}  // namespace
}  // namespace vantaro::test
