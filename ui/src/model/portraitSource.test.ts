import { derivePortraitSource, isPortraitSource } from "./portraitSource";

test.each([
  ["", ""],
  ["https://msavatar1.nexon.net/Character/ABCD.png", "rankings"],
  ["https://msavatar.nexon.net/Character/ABCD.png", "rankings"],
  ["HTTPS://MSAVATAR12.NEXON.NET/x", "rankings"],
  ["http://msavatar1.nexon.net/Character/ABCD.png", "manual"],
  ["https://msavatarx.nexon.net/a.png", "manual"],
  ["https://msavatar1.nexon.net.evil.example/a.png", "manual"],
  ["https://msavatar1.nexonxnet/a.png", "manual"],
  ["https://cdn.example/https://msavatar1.nexon.net/a.png", "manual"],
  ["https://msavatar1.nexon.net", "manual"],
  ["managed:1700000000000000000.png", "manual"],
  ["/assets/Class Icons/ClassButton_Hero.png", "manual"],
])("derivePortraitSource(%j) is %j", (portrait, expected) => {
  expect(derivePortraitSource(portrait)).toBe(expected);
});

test.each([
  ["rankings", true],
  ["manual", true],
  ["", true],
  ["Rankings", false],
  [null, false],
  [undefined, false],
  [0, false],
])("isPortraitSource(%j) is %j", (value, expected) => {
  expect(isPortraitSource(value)).toBe(expected);
});
