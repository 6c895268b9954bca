{ Oracle for the component stream: writes fixture streams with the Free Pascal run-time
  library's TWriter/TBinaryObjectWriter. The classes mirror tests/platform/ReflectionTestClasses
  (same class names, same published properties in the same order), so our writer must produce
  these bytes exactly and our reader must read them.

  Build and run (from the repository root):
    fpc -Mobjfpc -Sh -FUbuild/fpc -obuild/fpc/streamoracle tests/tools/streamoracle.pas
    build/fpc/streamoracle tests/data/stream
}
program streamoracle;

{$mode objfpc}{$H+}{$codepage utf8}

uses
  Classes, SysUtils;

type
  TTestAlign = (taNone, taLeft, taRight, taClient);
  TTestOption = (toOne, toTwo, toThree, toFour, toFive, toSix, toSeven, toEight, toNine);
  TTestOptions = set of TTestOption;
  TFontStyle = (fsBold, fsItalic, fsUnderline, fsStrikeOut);
  TFontStyles = set of TFontStyle;
  TFontPitch = (fpDefault, fpVariable, fpFixed);
  TFontCharset = 0..255;
  TColor = -$7FFFFFFF-1..$7FFFFFFF;
  AnsiCharAlias = AnsiChar;

  { Same published properties as the platform font. }
  TFont = class(TPersistent)
  private
    FCharset: TFontCharset;
    FColor: TColor;
    FHeight: Integer;
    FName: string;
    FPitch: TFontPitch;
    FStyle: TFontStyles;
    function GetSize: Integer;
    procedure SetSize(V: Integer);
  public
    constructor Create;
  published
    property Charset: TFontCharset read FCharset write FCharset;
    property Color: TColor read FColor write FColor;
    property Height: Integer read FHeight write FHeight;
    property Name: string read FName write FName;
    property Pitch: TFontPitch read FPitch write FPitch default fpDefault;
    property Size: Integer read GetSize write SetSize stored False;
    property Style: TFontStyles read FStyle write FStyle;
  end;

  TTestBase = class(TComponent)
  private
    FLeft: Extended;
    FVisible: Boolean;
    FCaption: string;
    FAlign: TTestAlign;
    FOptions: TTestOptions;
    FColor: TColor;
  protected
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
    function GetChildOwner: TComponent; override;
  public
    constructor Create(AOwner: TComponent); override;
  published
    property Left: Extended read FLeft write FLeft;
    property Visible: Boolean read FVisible write FVisible default True;
    property Caption: string read FCaption write FCaption;
    property Align: TTestAlign read FAlign write FAlign default taNone;
    property Options: TTestOptions read FOptions write FOptions default [toOne];
    property Color: TColor read FColor write FColor default $FFFFFF;
  end;

  TTestItem = class(TCollectionItem)
  private
    FTitle: string;
    FWidth: Integer;
  published
    property Title: string read FTitle write FTitle;
    property Width: Integer read FWidth write FWidth default 0;
  end;

  TTestMid = class(TTestBase)
  private
    FFont: TFont;
    FParentFont: Boolean;
    FCount: Integer;
    FSmall: SmallInt;
    FTiny: Byte;
    function IsFontStored: Boolean;
    procedure SetFont(V: TFont);
    function GetBaseName: string;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Font: TFont read FFont write SetFont stored IsFontStored;
    property ParentFont: Boolean read FParentFont write FParentFont default True;
    property Count: Integer read FCount write FCount;
    property BaseName: string read GetBaseName;
    property Visible default False;
    property Small: SmallInt read FSmall write FSmall default 0;
    property Tiny: Byte read FTiny write FTiny default 0;
  end;

  TTestLeaf = class(TTestMid)
  private
    FLines: TStrings;
    FRef: TTestBase;
    FBig: Int64;
    FPrice: Currency;
    FWhen: TDateTime;
    FRatio: Single;
    FScale: Double;
    FCh: AnsiCharAlias;
    FWCh: WideChar;
    FWide: WideString;
    FItems: TOwnedCollection;
    FFlags: Cardinal;
    FOnClick: TNotifyEvent;
    procedure SetLines(V: TStrings);
    procedure SetItems(V: TOwnedCollection);
    procedure ReadBlob(S: TStream);
    procedure WriteBlob(S: TStream);
    procedure ReadMarks(R: TReader);
    procedure WriteMarks(W: TWriter);
    procedure ReadMoney(R: TReader);
    procedure WriteMoney(W: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    Blob: TBytes;
    Marks: array of Integer;
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Lines: TStrings read FLines write SetLines;
    property Ref: TTestBase read FRef write FRef;
    property Big: Int64 read FBig write FBig;
    { Written through "Money" below: Free Pascal streams Currency, TDateTime and Single properties
      as extended values, where the platform uses its currency, date and single tags. }
    property Price: Currency read FPrice write FPrice stored False;
    property When: TDateTime read FWhen write FWhen stored False;
    property Ratio: Single read FRatio write FRatio stored False;
    property Scale: Double read FScale write FScale;
    property Ch: AnsiCharAlias read FCh write FCh default #0;
    property WCh: WideChar read FWCh write FWCh default #0;
    { Free Pascal writes WideString properties with its Unicode-string tag 21, which is the
      platform's double tag: written through "Money" with WriteWideString instead. }
    property Wide: WideString read FWide write FWide stored False;
    property Items: TOwnedCollection read FItems write SetItems;
    property Flags: Cardinal read FFlags write FFlags default 0;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
  end;

constructor TFont.Create;
begin
  inherited Create;
  FName := 'MS Sans Serif';
  FHeight := -11;
  FColor := TColor($FF000008);
  FCharset := 1;
end;

function TFont.GetSize: Integer;
begin
  Result := -Round(FHeight * 72 / 96);
end;

procedure TFont.SetSize(V: Integer);
begin
  FHeight := -Round(V * 96 / 72);
end;

constructor TTestBase.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FVisible := True;
  FOptions := [toOne];
  FColor := $FFFFFF;
end;

procedure TTestBase.GetChildren(Proc: TGetChildProc; Root: TComponent);
var
  I: Integer;
begin
  for I := 0 to ComponentCount - 1 do
    Proc(Components[I]);
end;

function TTestBase.GetChildOwner: TComponent;
begin
  Result := Self;
end;

constructor TTestMid.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FFont := TFont.Create;
  FParentFont := True;
  FLeft := 8; { what the second construction phase of our classes sets }
end;

destructor TTestMid.Destroy;
begin
  FFont.Free;
  inherited Destroy;
end;

function TTestMid.IsFontStored: Boolean;
begin
  Result := not FParentFont;
end;

procedure TTestMid.SetFont(V: TFont);
begin
  FFont.Assign(V);
end;

function TTestMid.GetBaseName: string;
begin
  Result := 'Mid';
end;

constructor TTestLeaf.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FLines := TStringList.Create;
  FItems := TOwnedCollection.Create(Self, TTestItem);
end;

destructor TTestLeaf.Destroy;
begin
  FItems.Free;
  FLines.Free;
  inherited Destroy;
end;

procedure TTestLeaf.SetLines(V: TStrings);
begin
  FLines.Assign(V);
end;

procedure TTestLeaf.SetItems(V: TOwnedCollection);
begin
  FItems.Assign(V);
end;

procedure TTestLeaf.ReadBlob(S: TStream);
begin
  SetLength(Blob, S.Size);
  if S.Size > 0 then
    S.ReadBuffer(Blob[0], S.Size);
end;

procedure TTestLeaf.WriteBlob(S: TStream);
begin
  if Length(Blob) > 0 then
    S.WriteBuffer(Blob[0], Length(Blob));
end;

procedure TTestLeaf.ReadMarks(R: TReader);
begin
  SetLength(Marks, 0);
  R.ReadListBegin;
  while not R.EndOfList do
  begin
    SetLength(Marks, Length(Marks) + 1);
    Marks[High(Marks)] := R.ReadInteger;
  end;
  R.ReadListEnd;
end;

procedure TTestLeaf.WriteMarks(W: TWriter);
var
  I: Integer;
begin
  W.WriteListBegin;
  for I := 0 to High(Marks) do
    W.WriteInteger(Marks[I]);
  W.WriteListEnd;
end;

procedure TTestLeaf.ReadMoney(R: TReader);
begin
  R.ReadListBegin;
  FPrice := R.ReadCurrency;
  FWhen := R.ReadDate;
  FRatio := R.ReadSingle;
  FWide := R.ReadWideString;
  R.ReadListEnd;
end;

procedure TTestLeaf.WriteMoney(W: TWriter);
begin
  W.WriteListBegin;
  W.WriteCurrency(FPrice);
  W.WriteDate(FWhen);
  W.WriteSingle(FRatio);
  W.WriteWideString(FWide);
  W.WriteListEnd;
end;

procedure TTestLeaf.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineBinaryProperty('Blob', @ReadBlob, @WriteBlob, Length(Blob) > 0);
  Filer.DefineProperty('Marks', @ReadMarks, @WriteMarks, Length(Marks) > 0);
  Filer.DefineProperty('Money', @ReadMoney, @WriteMoney, (FPrice <> 0) or (FWhen <> 0) or (FRatio <> 0) or (FWide <> ''));
end;

procedure SaveRoot(Root: TComponent; const FileName: string);
var
  S: TFileStream;
begin
  S := TFileStream.Create(FileName, fmCreate);
  try
    S.WriteComponent(Root);
  finally
    S.Free;
  end;
end;

{ The same tree as streamSampleTree in tests/platform/test_ComponentStream.cpp. }
function BuildSample: TTestLeaf;
var
  Child: TTestLeaf;
  Second: TTestBase;
  Item: TTestItem;
  I: Integer;
  One, Three: Extended;
begin
  One := 1;
  Three := 3;
  Result := TTestLeaf.Create(nil);
  Result.Name := 'Root';
  Result.Caption := 'Report';
  Result.Left := 1.5;
  Child := TTestLeaf.Create(Result);
  Child.Name := 'Child1';
  Child.Left := One / Three;
  Child.Visible := True;
  Child.Align := taClient;
  Child.Options := [toTwo, toNine];
  Child.Color := $1FFFFFFF;
  Child.ParentFont := False;
  Child.Font.Name := 'Arial';
  Child.Font.Style := [fsBold, fsUnderline];
  Child.Count := -100000;
  Child.Small := -300;
  Child.Tiny := 200;
  Child.Lines.Add('one');
  Child.Lines.Add('');
  Child.Lines.Add('three');
  Child.Big := Int64(1) shl 40;
  Child.Price := 12.3456;
  Child.When := 45000.5;
  Child.Ratio := 0.25;
  Child.Scale := -2.5;
  Child.Ch := 'Z';
  Child.WCh := WideChar($4E2D);
  Child.Wide := UTF8Decode('宽字符 wide');
  Child.Flags := $FFFFFFFF;
  for I := 0 to 1 do
  begin
    Item := TTestItem(Child.Items.Add);
    Item.Title := 'col' + IntToStr(I);
    Item.Width := I * 300;
  end;
  SetLength(Child.Blob, 4);
  Child.Blob[0] := 0; Child.Blob[1] := 1; Child.Blob[2] := 2; Child.Blob[3] := 255;
  SetLength(Child.Marks, 3);
  Child.Marks[0] := 1; Child.Marks[1] := 200; Child.Marks[2] := 70000;
  Second := TTestBase.Create(Result);
  Second.Name := 'Second';
  Second.Caption := StringOfChar('x', 300);
  Child.Ref := Second;
end;

var
  Dir: string;
  Root: TComponent;
begin
  Dir := IncludeTrailingPathDelimiter(ParamStr(1));
  RegisterClasses([TTestBase, TTestMid, TTestLeaf]);

  { Every property at its initial value. }
  Root := TTestLeaf.Create(nil);
  Root.Name := 'Defaults';
  SaveRoot(Root, Dir + 'defaults.bin');
  Root.Free;

  { Nested children, every value kind, a collection, binary data, an extended value. }
  Root := BuildSample;
  SaveRoot(Root, Dir + 'tree.bin');
  Root.Free;
end.
