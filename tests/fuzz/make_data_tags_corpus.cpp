// Writes the seed corpus of the data-tags target into the folder given as the argument: the
// notation's examples, the data tags of real commands, and texts at its edges.
#include <string>
#include <vector>

#include "CorpusFiles.hpp"

// Passes a fixed list of tag texts to writeTexts, whose result is the exit status. The list mixes
// well-formed tags with cut-off or misspelt ones; without a folder nothing is written and the
// status is 2.
int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  // The last three entries are built at run time. The bracket runs of 511 and 512 sit inside the
  // outer brace, giving 512 and 513 levels, one step apart. The 400 nines exceed the largest
  // double, about 1.8e308. The \xff byte makes its text invalid UTF-8.
  std::vector<std::string> texts = {
      "{}", "  {a:1}", "{a:1}xyz", "{a:1,}", "{a:[1,]}", "{ a : 1 , b : 'x y' }", "{a b:1}", "{1a:1}", "{a}",
      "{a-b_1:2}", "{a:1,a:2}", "{a:TRUE,b:fAlSe}", "{a:tru}", "{a:truex}", "{a:null}", "{a:1.2.3}", "{a:-}",
      "{a:1e5}", "{a:1]}", "{a:[1}", "{a:['x'", "{a:[[1],[2,{b:true}],{}]}", "{a:'it\\'s'}",
      "{a:\"say \\\"hi\\\" it's\"}", "{a:'C:\\\\'}", "{a:'x\\ny'}", "{a:\t1}", "{é:'日本\xff'}",
      "{facing:'left',activated:true,damage:2.9,growth:-4,type:'Light Blue',name:'Box (1)',text:'Grüße'}",
      "{items:[{id:'stone',quantity:5},{id:' DIAMOND_SWORD ',damage:-10,enchantments:['Sharpness II','silk touch']}]}",
      "{items:{id:'potion',type:'swiftness',category:'Splash',showparticles:0}}",
      "{input:{id:'iron_pickaxe'},fuel:{id:'wooden_pickaxe'},output:[{id:'potion',type:'swiftness'},{id:'stone'}]}",
      "{id:'command_book',command:'/time set day',uses:3.9,candestroy:['stone','all'],canplaceon:'all'}",
      "{type:'Zombie',anviluses:7.9,unbreakable:'true',Name:'x',name:'y'}",
      "{a:" + std::string(511, '[') + "1" + std::string(511, ']') + "}",
      "{a:" + std::string(512, '[') + "1" + std::string(512, ']') + "}",
      "{a:" + std::string(400, '9') + "}",
  };
  return fuzz_corpus::writeTexts(folder, "tags", texts);
}
