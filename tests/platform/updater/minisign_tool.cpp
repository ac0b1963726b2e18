// Test key pairs and test package signatures in minisign's formats:
//   minisign_tool keygen PUBLIC_FILE SECRET_FILE
//   minisign_tool sign SECRET_FILE FILE SIGNATURE_FILE [legacy]
//   minisign_tool base64 FILE        (prints the file's text as the configured Base64 form)
#include <cstring>
#include <fstream>
#include <iostream>

#include "test_packages.h"

int main(int argc, char** argv) {
  using namespace corvanel::test;
  auto write = [](const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out.good();
  };
  try {
    if (argc == 4 && std::strcmp(argv[1], "keygen") == 0) {
      MinisignKeyPair pair = make_minisign_key_pair();
      return write(argv[2], pair.public_key_file) && write(argv[3], pair.secret_key_file) ? 0 : 1;
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "sign") == 0) {
      SignatureForm form =
          argc == 6 && std::strcmp(argv[5], "legacy") == 0 ? SignatureForm::legacy : SignatureForm::prehashed;
      return write(argv[4], minisign_sign(read_file(argv[2]), read_file(argv[3]), form)) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "base64") == 0) {
      std::cout << base64(read_file(argv[2]));
      return 0;
    }
  } catch (const std::exception& error) {
    std::cerr << "minisign_tool: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: minisign_tool keygen PUB SEC | sign SEC FILE SIG [legacy] | base64 FILE\n";
  return 2;
}
